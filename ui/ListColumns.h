// The fourteen report lists of the main window: their columns (the settings
// key of their stored widths comes from data/ReportLists.h), the default widths that grow with the window and
// the reading and writing of the stored widths.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/ColumnSpec.h"
#include "data/ReportLists.h"

namespace orvalink {

struct ListSpec {
    ListId id;
    const char* name;         // "AtcLV1"
    const char* settingsKey;  // "ATC1 columns"
    std::vector<ColumnSpec> columns;
};

// Every list in storage order, and one list's description.
const std::array<ListSpec, kListCount>& AllListSpecs();
const ListSpec& ListSpecOf(ListId id);
bool IsPilotList(ListId id);       // the lists whose name begins with "Pil"
bool IsControllerList(ListId id);  // the lists whose name begins with "Atc"

// The columns a list shows: booking data give the five controller lists with
// live captions (AtcLV1, AtcLVCountry, AtcLVFir, AtcLVAirport, AtcLVSel) an
// empty frequency caption, "Date" (centred), and start and end times in UTC
// or local time. Every other list, and live data, keep their own columns.
std::vector<ColumnSpec> ListColumnsFor(ListId id, bool bookingMode, bool localTimes);

// Widths of every column of every list, indexed by ListIndex.
using ColumnWidthTable = std::array<std::vector<int>, kListCount>;
// The design widths of every list.
ColumnWidthTable DesignColumnWidths();

// Sets every list's widths for a main window of the given width: the growing
// text columns share the width beyond 795 pixels in proportion to their base
// widths (lists standing two side by side share half of it). Booking data
// give the controller lists' date, start and end columns their own widths.
// Columns the rule does not name keep their width in `widths`. A window
// narrower than 795 pixels (a minimised one) gives the base widths.
void SetDefaultColumnWidths(ColumnWidthTable& widths, int mainWindowWidth, bool bookingMode);

// Stored widths: per list, one decimal text a column, in column order (the
// settings file keeps them comma-separated under the list's key).
using StoredColumnWidths = std::array<std::vector<std::string>, kListCount>;

// The texts for the current widths of every column.
StoredColumnWidths StoreColumnWidths(const ColumnWidthTable& widths);
// Sets each column whose stored text is a positive number; a text that is not
// a number, a width of 0 or less, a missing entry and an entry beyond the
// list's last column are ignored one by one. Widths below the column's
// minimum are raised to it.
void ApplyColumnWidths(const StoredColumnWidths& stored, ColumnWidthTable& widths);

}  // namespace orvalink
