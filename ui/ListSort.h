// The one compare function and the stable sort shared by the fourteen report
// lists. Every sort is ascending; sorting twice by the same column keeps the
// order, and sorting by one column after another keeps the earlier order
// among items that the later column finds equal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/ListColumns.h"
#include "base/ListModel.h"
#include "data/GlobalUnit.h"

namespace orvalink {

struct ListSortContext {
    ListId list = ListId::AtcLV1;
    int column = 0;  // the shared sort column; 0 is the caption column
    bool bookingMode = false;
    // The controller-table row behind an item (ListItem::row), for the booking
    // columns that sort by the row's raw values; nullptr when unknown. Leave
    // it empty for the pilot lists.
    std::function<const std::vector<std::string>*(int row)> dataRow;
};

// The context's dataRow over a data table (the table must outlive the sort).
std::function<const std::vector<std::string>*(int row)> DataRowsOf(const TTextTable& table);

// Negative, 0 or positive as item a sorts before, with or after item b.
int CompareListItems(const ListItem& a, const ListItem& b, const ListSortContext& context);

// Sorts the model's items (stable, ascending) by the context's column.
void SortListModel(ListModel& model, const ListSortContext& context);

}  // namespace orvalink
