/*
 * Checks the per-list column tables, in which each ListId gives an index, a settings key and
 * column specs. Stored width texts load through the settings into one slot per list, defaults are
 * derived from the window width, and stored texts are applied to a ColumnWidthTable and produced
 * back from it. Every lookup goes through ListIndex, so the settings, the specs and the width
 * table must share one ordering. Window widths are compared against 795, at which the default
 * widths equal the base widths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/IniStore.h"
#include "base/TextUtils.h"
#include "data/Settings.h"
#include "ui/ListColumns.h"

namespace orvalink {
namespace {

// Selects one list's row of widths, using the same index the settings and specs use.
std::vector<int> Widths(const ColumnWidthTable& table, ListId id) {
    return table[static_cast<std::size_t>(ListIndex(id))];
}

// Each list's widths are stored under its own key and come back to the same
// list: the settings and the columns read one table.
TEST(ListColumns, StoredWidthsComeBackToTheirOwnList) {
    // Each key gets a distinct width, 11 up to 24, so two keys swapped between lists would show as
    // a mismatch.
    const std::pair<ListId, const char*> keys[] = {
        {ListId::AtcLV1, "ATC1 columns"},          {ListId::AtcLV2, "ATC2 columns"},
        {ListId::PilLV1, "Pilots1 columns"},       {ListId::PilLV2, "Pilots2 columns"},
        {ListId::AtcLVCountry, "Country1 columns"}, {ListId::Pil1LVCountry, "Country2 columns"},
        {ListId::Pil2LVCountry, "Country3 columns"}, {ListId::AtcLVFir, "FIR1 columns"},
        {ListId::PilLVFir, "FIR2 columns"},        {ListId::AtcLVSel, "Selected1 columns"},
        {ListId::PilLVSel, "Selected2 columns"},   {ListId::AtcLVAirport, "Airport1 columns"},
        {ListId::Pil1LVAirport, "Airport2 columns"}, {ListId::Pil2LVAirport, "Airport3 columns"},
    };
    std::string ini = "[DisplayParameters]\r\n";
    int width = 11;
    for (const auto& [id, key] : keys) ini += std::string(key) + "=" + IntToStr(width++) + ",\r\n";
    IniStore store;
    store.LoadText(ini);
    TSettings settings;
    LoadSettings(store, settings, "c:\\prog\\");
    width = 11;
    for (const auto& [id, key] : keys) {
        EXPECT_STREQ(ListSpecOf(id).settingsKey, key);
        // The setting is kept as raw text, trailing comma included; only ApplyColumnWidths turns
        // it into numbers.
        EXPECT_EQ(settings.ColumnWidths[static_cast<std::size_t>(ListIndex(id))], IntToStr(width++) + ",") << key;
    }
}

TEST(ListColumns, TablesDescribeEveryListInStorageOrder) {
    const auto& specs = AllListSpecs();
    // The spec table's order must match ListIndex, since widths and settings are stored by that
    // index.
    for (int i = 0; i < kListCount; ++i) EXPECT_EQ(ListIndex(specs[i].id), i) << specs[i].name;
    EXPECT_STREQ(ListSpecOf(ListId::Pil2LVAirport).settingsKey, "Airport3 columns");
    EXPECT_STREQ(ListSpecOf(ListId::AtcLVSel).settingsKey, "Selected1 columns");

    const ListSpec& atc = ListSpecOf(ListId::AtcLV1);
    ASSERT_EQ(atc.columns.size(), 7u);
    EXPECT_EQ(atc.columns[5].caption, "Time Logged");
    EXPECT_TRUE(atc.columns[5].rightAligned);
    const ListSpec& inbound = ListSpecOf(ListId::Pil2LVAirport);
    EXPECT_EQ(inbound.columns[0].caption, "");
    EXPECT_EQ(inbound.columns[4].caption, "ETA");
    // The ETA column has no minimum width while its neighbour keeps kColumnMinWidth.
    EXPECT_EQ(inbound.columns[4].minWidth, 0);
    EXPECT_EQ(inbound.columns[3].minWidth, kColumnMinWidth);
    EXPECT_EQ(ListSpecOf(ListId::PilLV2).columns[4].caption, "Country");

    EXPECT_TRUE(IsPilotList(ListId::PilLVSel));
    EXPECT_TRUE(IsPilotList(ListId::Pil1LVCountry));
    EXPECT_FALSE(IsPilotList(ListId::AtcLVSel));
}

TEST(ListColumns, BookingDataRenameTheControllerColumns) {
    auto captions = [](const std::vector<ColumnSpec>& columns) {
        std::vector<std::string> out;
        for (const ColumnSpec& column : columns) out.push_back(column.caption);
        return out;
    };
    // The second argument selects booking data and the third local time; with booking data and
    // UTC, the controller columns become Date, Start and End, the date centred.
    const auto utc = ListColumnsFor(ListId::AtcLVFir, true, false);
    EXPECT_EQ(captions(utc), (std::vector<std::string>{"Callsign", "", "Name", "Date", "Position",
                                                       "Start (UTC)", "End (UTC)"}));
    EXPECT_TRUE(utc[3].centred);
    EXPECT_EQ(utc[2].width, 175);
    EXPECT_EQ(ListColumnsFor(ListId::AtcLVSel, true, true)[6].caption, "End (Local)");
    // Live data, the observers list and the pilot lists keep their captions.
    EXPECT_EQ(ListColumnsFor(ListId::AtcLV1, false, true)[5].caption, "Time Logged");
    EXPECT_FALSE(ListColumnsFor(ListId::AtcLV1, false, true)[3].centred);
    // The observers list keeps Frequency even with booking data.
    EXPECT_EQ(ListColumnsFor(ListId::AtcLV2, true, false)[1].caption, "Frequency");
    EXPECT_EQ(captions(ListColumnsFor(ListId::PilLV1, true, false)),
              captions(ListSpecOf(ListId::PilLV1).columns));
}

TEST(ListColumns, DefaultWidthsGrowWithTheWindow) {
    ColumnWidthTable table = DesignColumnWidths();
    SetDefaultColumnWidths(table, 795, false);
    EXPECT_EQ(Widths(table, ListId::AtcLV1), (std::vector<int>{100, 83, 155, 53, 170, 95, 75}));
    EXPECT_EQ(Widths(table, ListId::AtcLVSel), Widths(table, ListId::AtcLV1));
    EXPECT_EQ(Widths(table, ListId::PilLVFir), (std::vector<int>{28, 60, 154, 168, 168, 125, 50}));

    // The 325 extra pixels go to the columns of widths 155 and 170 in proportion to their widths,
    // so each doubles to 310 and 340.
    SetDefaultColumnWidths(table, 1120, false);  // d = 325
    EXPECT_EQ(Widths(table, ListId::AtcLV1), (std::vector<int>{100, 83, 310, 53, 340, 95, 75}));
    EXPECT_EQ(Widths(table, ListId::AtcLV2), (std::vector<int>{100, 83, 310, 53, 340, 95, 75}));
    // Side-by-side lists share half: 95 + r(162.5 * 95 / 275) = 95 + r(56.136...).
    EXPECT_EQ(Widths(table, ListId::Pil1LVCountry), (std::vector<int>{28, 60, 151, 143, 143}));
    EXPECT_EQ(Widths(table, ListId::Pil2LVCountry), Widths(table, ListId::Pil1LVCountry));
    EXPECT_EQ(Widths(table, ListId::AtcLVFir), Widths(table, ListId::AtcLVCountry));
    EXPECT_EQ(Widths(table, ListId::PilLV2)[4], 200);
}

TEST(ListColumns, DefaultWidthsRoundHalvesToEvenAndUseBookingValues) {
    ColumnWidthTable table = DesignColumnWidths();
    struct Case {
        int windowWidth;
        ListId list;
        int column;
        int width;
    };
    // Exact halves go to the even neighbour: 11 * 125 / 550 = 2.5, 33 * 125 / 550 = 7.5,
    // 15 * 105 / 450 = 3.5, 45 * 105 / 450 = 10.5.
    const Case cases[] = {
        {806, ListId::Pil1LVAirport, 2, 127}, {806, ListId::Pil1LVAirport, 3, 153},
        {828, ListId::Pil1LVAirport, 2, 133}, {810, ListId::Pil2LVAirport, 2, 109},
        {840, ListId::Pil2LVAirport, 2, 115}, {840, ListId::Pil2LVAirport, 4, 50},
    };
    // Each case recomputes the whole table at its window width: 2.5 rounds to 2 (127), 7.5 to 8
    // (133), 3.5 to 4 (109) and 10.5 to 10 (115).
    for (const Case& c : cases) {
        SetDefaultColumnWidths(table, c.windowWidth, false);
        EXPECT_EQ(Widths(table, c.list)[c.column], c.width)
            << ListSpecOf(c.list).name << " column " << c.column << " at " << c.windowWidth;
    }

    // A minimised window's tiny width gives the base widths, not negative ones.
    SetDefaultColumnWidths(table, 160, false);
    EXPECT_EQ(Widths(table, ListId::AtcLV1), (std::vector<int>{100, 83, 155, 53, 170, 95, 75}));
    EXPECT_EQ(Widths(table, ListId::Pil2LVAirport), (std::vector<int>{28, 60, 105, 120, 50}));

    // The third argument switches to the booking layout.
    SetDefaultColumnWidths(table, 795, true);
    EXPECT_EQ(Widths(table, ListId::AtcLV1), (std::vector<int>{110, 20, 155, 139, 170, 85, 85}));
    EXPECT_EQ(Widths(table, ListId::AtcLVAirport), (std::vector<int>{110, 20, 160, 139, 180, 85, 85}));
    // The observers list keeps its live widths.
    EXPECT_EQ(Widths(table, ListId::AtcLV2), (std::vector<int>{100, 83, 155, 53, 170, 95, 75}));
}

TEST(ListColumns, StoredWidthsAreAppliedEntryByEntry) {
    ColumnWidthTable table = DesignColumnWidths();
    StoredColumnWidths stored;
    auto& atc = stored[ListIndex(ListId::AtcLV1)];
    // Not a number, zero, negative and blank entries leave their column alone;
    // an entry below the minimum width is raised to it; extra entries are ignored.
    atc = {"120", "abc", "0", "-40", "", " 77 ", "5", "300", "400"};
    // Too few entries: the rest keep their widths.
    stored[ListIndex(ListId::Pil2LVAirport)] = {"30", "+64"};
    // An empty entry list leaves the whole list at its design widths.
    stored[ListIndex(ListId::PilLVFir)] = {};
    ApplyColumnWidths(stored, table);
    EXPECT_EQ(Widths(table, ListId::AtcLV1), (std::vector<int>{120, 83, 165, 53, 190, 77, 10}));
    EXPECT_EQ(Widths(table, ListId::Pil2LVAirport), (std::vector<int>{30, 64, 100, 120, 55}));
    EXPECT_EQ(Widths(table, ListId::PilLVFir), Widths(DesignColumnWidths(), ListId::PilLVFir));

    // Round trip through the texts that the settings file keeps.
    const StoredColumnWidths again = StoreColumnWidths(table);
    EXPECT_EQ(again[ListIndex(ListId::AtcLV1)],
              (std::vector<std::string>{"120", "83", "165", "53", "190", "77", "10"}));
    ColumnWidthTable copy = DesignColumnWidths();
    ApplyColumnWidths(again, copy);
    // Applying the produced texts to a fresh design table gives back the same table, so storing
    // loses nothing.
    EXPECT_EQ(copy, table);
}

}  // namespace
}  // namespace orvalink
