#include "ui/ListSort.h"

#include <algorithm>
#include <string_view>

#include "base/TextUtils.h"

namespace orvalink {
namespace {

// Icon numbers doubled, so that "no icon" can sit at 2.5 between the
// near-destination icon (2) and the prefiled one (5).
int IconKey(const ListItem& item, ListId list) {
    if (item.image == kNoImage && list != ListId::PilLV2) return 5;
    return item.image * 2;
}

bool IsEtaColumn(ListId list, int column) {
    return (list == ListId::Pil2LVAirport && column == 4) || (list == ListId::PilLVFir && column == 6);
}

// Unknown times last, times of the next day ("+") after those of today.
std::string EtaKey(const std::string& text) {
    if (text.empty()) return "9";
    if (text.find('+') != std::string::npos) return "8" + text;
    return text;
}

}  // namespace

int CompareListItems(const ListItem& a, const ListItem& b, const ListSortContext& context) {
    const int c = context.column;
    if (c == 0) {
        if (IsPilotList(context.list)) {
            const int ka = IconKey(a, context.list), kb = IconKey(b, context.list);
            return ka == kb ? 0 : (ka > kb ? 1 : -1);
        }
        return CompareText(a.Text(0), b.Text(0));
    }
    // Views on the items' texts; only the ETA columns need keys of their own.
    std::string_view ta = a.Text(c);
    std::string_view tb = b.Text(c);
    std::string etaA, etaB;
    if (IsEtaColumn(context.list, c)) {
        etaA = EtaKey(a.Text(c));
        etaB = EtaKey(b.Text(c));
        ta = etaA;
        tb = etaB;
    } else if (context.list == ListId::PilLVFir && c == 5) {
        ta = ta.substr(0, 2);
        tb = tb.substr(0, 2);
    }
    if (context.bookingMode && context.dataRow && (c == 1 || c == 3)) {
        const std::vector<std::string>* ra = context.dataRow(a.row);
        const std::vector<std::string>* rb = context.dataRow(b.row);
        // Rows of more than three columns; the date needs column 4 as well.
        const std::size_t needed = c == 1 ? 4 : 5;
        if (ra && rb && ra->size() >= needed && rb->size() >= needed) {
            if (c == 1) {
                // Booking kinds: rows flagged "1" first.
                ta = CellOf(*rb, 2);
                tb = CellOf(*ra, 2);
            } else {
                // Booking date "yyyymmdd" sorts by time, not by its display.
                ta = CellOf(*ra, 4);
                tb = CellOf(*rb, 4);
            }
        }
    }
    return CompareText(ta, tb);
}

void SortListModel(ListModel& model, const ListSortContext& context) {
    auto& items = model.Items();
    std::stable_sort(items.begin(), items.end(), [&](const ListItem& a, const ListItem& b) {
        return CompareListItems(a, b, context) < 0;
    });
}

std::function<const std::vector<std::string>*(int row)> DataRowsOf(const TTextTable& table) {
    return [&table](int row) { return TableRowPtr(table, row); };
}

}  // namespace orvalink
