/*
 * Turns the controller list models into gauge station rows and wraps them with the network header
 * in one source. Each row keeps the data row behind a list item and the item's text in the column
 * captioned "Position", which is found in the list's live column layout.
 */
#include "ui/GaugeRows.h"

#include "ui/ListColumns.h"

namespace orvalink {
namespace {

// The "Position" column of a list's live columns (the gauge gets no booking
// data); -1 when the list has none.
int PositionColumn(ListId id) {
    const std::vector<ColumnSpec> columns = ListColumnsFor(id, false, false);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].caption == "Position") return static_cast<int>(i);
    return -1;
}

}  // namespace

std::vector<TGaugeStationRow> GaugeStationRows(const ListModel& list, ListId id) {
    const int position = PositionColumn(id);
    std::vector<TGaugeStationRow> rows;
    rows.reserve(list.Items().size());
    for (const ListItem& item : list.Items())
        if (item.row > 0) rows.push_back(TGaugeStationRow{item.row, position >= 0 ? item.Text(position) : std::string()});
    return rows;
}

TGaugeStationSource GaugeStationSourceOf(const TNetworkData& data, const std::string& networkName,
                                         const ListModel* selected, const ListModel& controllers) {
    TGaugeStationSource source;
    source.AtcData = &data.AtcData;
    source.NetworkName = networkName;
    source.DataStamp = data.DataStamp;
    // The client count adds controllers and pilots together.
    source.ConnectedCount = data.AtcCount + data.PilotCount;
    if (selected) source.Selected = GaugeStationRows(*selected, ListId::AtcLVSel);
    source.Controllers = GaugeStationRows(controllers, ListId::AtcLV1);
    return source;
}

}  // namespace orvalink
