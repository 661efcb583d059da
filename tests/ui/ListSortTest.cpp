#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/ListSort.h"

namespace orvalink {
namespace {

std::vector<std::string> Captions(const ListModel& model, int column = 0) {
    std::vector<std::string> out;
    for (const ListItem& item : model.Items()) out.push_back(item.Text(column));
    return out;
}

void Sort(ListModel& model, ListId list, int column) {
    ListSortContext context;
    context.list = list;
    context.column = column;
    SortListModel(model, context);
}

TEST(ListSort, CaptionColumnIgnoresAsciiCaseAndKeepsEqualItemsInOrder) {
    ListModel model;
    model.Add({"edds_twr"}, kNoImage, 1);
    model.Add({"EDDF_APP"}, kNoImage, 2);
    model.Add({"EDDS_TWR"}, kNoImage, 3);
    model.Add({"eddf_app"}, kNoImage, 4);
    Sort(model, ListId::AtcLV1, 0);
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"EDDF_APP", "eddf_app", "edds_twr", "EDDS_TWR"}));
    // A second click on the same column does not reverse the order.
    Sort(model, ListId::AtcLV1, 0);
    EXPECT_EQ(model.Item(0).row, 2);
    EXPECT_EQ(model.Item(3).row, 3);
}

TEST(ListSort, LaterSortKeepsEarlierOrderAmongEqualKeys) {
    ListModel model;
    model.Add({"B", "", "", "S2"});
    model.Add({"A", "", "", "S1"});
    model.Add({"C", "", "", "S1"});
    model.Add({"A", "", "", "S2"});
    Sort(model, ListId::AtcLV2, 0);
    Sort(model, ListId::AtcLV2, 3);
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"A", "C", "A", "B"}));
    EXPECT_EQ(Captions(model, 3), (std::vector<std::string>{"S1", "S1", "S2", "S2"}));
}

TEST(ListSort, PilotIconColumnPutsItemsWithoutIconBetweenNearDestinationAndPrefiled) {
    auto build = [] {
        ListModel model;
        model.Add({"", "prefiled"}, 5);
        model.Add({"", "none"}, kNoImage);
        model.Add({"", "near dest"}, 2);
        model.Add({"", "airborne"}, 0);
        model.Add({"", "near dep"}, 1);
        return model;
    };
    ListModel flights = build();
    Sort(flights, ListId::PilLVSel, 0);
    EXPECT_EQ(Captions(flights, 1),
              (std::vector<std::string>{"airborne", "near dep", "near dest", "none", "prefiled"}));
    // In the list of pilots without a flight plan "no icon" sorts first.
    ListModel noPlan = build();
    Sort(noPlan, ListId::PilLV2, 0);
    EXPECT_EQ(Captions(noPlan, 1).front(), "none");
    // Controller lists compare captions even when items have icons.
    ListModel atc;
    atc.Add({"B"}, 0);
    atc.Add({"A"}, 5);
    Sort(atc, ListId::AtcLVSel, 0);
    EXPECT_EQ(Captions(atc), (std::vector<std::string>{"A", "B"}));
}

TEST(ListSort, EtaColumnsPutNextDayAfterTodayAndUnknownLast) {
    const std::vector<std::string> etas = {"", "01:10+", "23:50", "", "00:20+", "07:05"};
    const std::vector<std::string> expected = {"07:05", "23:50", "00:20+", "01:10+", "", ""};
    ListModel inbound;
    ListModel fir;
    for (const std::string& eta : etas) {
        inbound.Add({"", "CS", "Name", "EDDF", eta}, 0);
        fir.Add({"", "CS", "Name", "EDDF", "KJFK", "EGTT", eta}, 0);
    }
    Sort(inbound, ListId::Pil2LVAirport, 4);
    EXPECT_EQ(Captions(inbound, 4), expected);
    Sort(fir, ListId::PilLVFir, 6);
    EXPECT_EQ(Captions(fir, 6), expected);
    // Column 4 of another list is plain text: empty sorts first.
    ListModel plain;
    for (const std::string& eta : etas) plain.Add({"", "CS", "Name", "X", eta}, 0);
    Sort(plain, ListId::Pil1LVCountry, 4);
    EXPECT_EQ(Captions(plain, 4).front(), "");
}

TEST(ListSort, AirspaceColumnComparesOnlyItsFirstTwoCharacters) {
    ListModel fir;
    fir.Add({"", "1", "", "", "", "EDZ climbing"});
    fir.Add({"", "2", "", "", "", "EDA"});
    fir.Add({"", "3", "", "", "", "EC"});
    Sort(fir, ListId::PilLVFir, 5);
    EXPECT_EQ(Captions(fir, 1), (std::vector<std::string>{"3", "1", "2"}));
}

TEST(ListSort, BookingColumnsSortByTheRowsRawValues) {
    // Data rows: column 2 the booking flags, column 4 the date "yyyymmdd".
    std::map<int, std::vector<std::string>> rows = {
        {1, {"1", "AAA", "00", "", "20261214"}},
        {2, {"2", "BBB", "01", "", "20261203"}},
        {3, {"3", "CCC", "10", "", "20261130"}},
        {4, {"4", "DDD", "00"}},  // too short for the date
    };
    ListModel model;
    // Displayed dates sort differently from the raw ones.
    model.Add({"AAA", "", "", "Mon 14 December 2026"}, kNoImage, 1);
    model.Add({"BBB", "", "", "Thu 03 December 2026"}, kNoImage, 2);
    model.Add({"CCC", "", "", "Mon 30 November 2026"}, kNoImage, 3);
    ListSortContext context;
    context.list = ListId::AtcLV1;
    context.bookingMode = true;
    context.dataRow = [&](int row) -> const std::vector<std::string>* {
        auto found = rows.find(row);
        return found == rows.end() ? nullptr : &found->second;
    };
    context.column = 3;
    SortListModel(model, context);
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"CCC", "BBB", "AAA"}));
    context.column = 1;  // flags in reverse order: training and event bookings first
    SortListModel(model, context);
    EXPECT_EQ(Captions(model), (std::vector<std::string>{"CCC", "BBB", "AAA"}));

    // A row without a date falls back on the displayed text instead of reading past its end.
    model.Add({"DDD", "", "", "Aaa"}, kNoImage, 4);
    context.column = 3;
    SortListModel(model, context);
    EXPECT_EQ(model.Count(), 4);
    // Outside booking mode the displayed texts count.
    context.bookingMode = false;
    SortListModel(model, context);
    EXPECT_EQ(Captions(model, 3).front(), "Aaa");
}

}  // namespace
}  // namespace orvalink
