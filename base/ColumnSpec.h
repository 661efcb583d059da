// One column of a report list: its caption, width, alignment and smallest
// width. Portable models describe their columns with it; the list view
// control only shows them.
#pragma once

#include <string>

namespace orvalink {

inline constexpr int kDefaultColumnWidth = 50;  // a column created without a width
inline constexpr int kColumnMinWidth = 10;

struct ColumnSpec {
    std::string caption;  // empty for the icon column of the pilot lists
    int width = kDefaultColumnWidth;
    bool rightAligned = false;
    int minWidth = kColumnMinWidth;
    bool centred = false;
};

}  // namespace orvalink
