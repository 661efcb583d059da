#include <gtest/gtest.h>

#include "ui/GaugeRows.h"

namespace orvalink {
namespace {

// The station file takes each list's rows in list order with the text of
// the list's own "Position" column; items without a data row are no stations.
TEST(GaugeRows, RowsInListOrderWithTheirPositionText) {
    ListModel list;
    list.Add({"EDDF_TWR", "119.900", "Anna", "Tower", "Frankfurt Tower"}, kNoImage, 7);
    list.Add({"-- separator --"});
    list.Add({"EDDM_APP", "120.775", "Bert", "Approach", "Munich Approach"}, kNoImage, 2);

    const std::vector<TGaugeStationRow> rows = GaugeStationRows(list, ListId::AtcLV1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].AtcRow, 7);
    EXPECT_EQ(rows[0].PositionText, "Frankfurt Tower");
    EXPECT_EQ(rows[1].AtcRow, 2);
    EXPECT_EQ(rows[1].PositionText, "Munich Approach");

    TNetworkData data;
    data.AtcCount = 3;
    data.PilotCount = 4;
    data.DataStamp = "01/02/2004 10:20";
    const TGaugeStationSource source = GaugeStationSourceOf(data, "VATSIM", nullptr, list);
    EXPECT_EQ(source.AtcData, &data.AtcData);
    EXPECT_EQ(source.ConnectedCount, 7);
    EXPECT_TRUE(source.Selected.empty());
    EXPECT_EQ(source.Controllers.size(), 2u);
}

}  // namespace
}  // namespace orvalink
