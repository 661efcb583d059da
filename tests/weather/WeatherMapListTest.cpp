// The weather map's station box and the remarks reference table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "weather/RemarksReference.h"
#include "weather/WeatherMapList.h"

namespace orvalink {
namespace {

TAirportPosition Positions(std::map<std::string, std::string> table) {
    return [table](std::string_view code) {
        const auto found = table.find(std::string(code));
        return found == table.end() ? std::string() : found->second;
    };
}

TEST(WeatherBounds, BoxMarginDateLineAndUnknownStations) {
    const TAirportPosition positions = Positions({{"EDDF", "+050.033333+008.570556"},
                                                  {"EGLL", "+051.477500-000.461389"},
                                                  {"NZAA", "-037.008056+174.791667"},
                                                  {"PHNL", "+021.318681-157.922428"},
                                                  {"BAD1", "+050.0"}});
    struct Case {
        std::vector<std::string> reports;
        bool found;
        TWeatherBox box;
    };
    const Case cases[] = {
        // One station: 2000 on every side, then 2 % of 4000.
        {{"EDDF 091850Z 26012KT"}, true, {6491, 52113, 10651, 47953}},
        // Across 0 degrees: no date-line box, the margin is 2 % of the width.
        {{"EDDF x", "EGLL x", "ZZZZ unknown"}, true, {-642, 51659, 8752, 49852}},
        // Auckland and Honolulu: the box over the date line is narrower; the
        // margin is 2 % of the height, now the larger side.
        {{"NZAA x", "PHNL x"}, true, {173625, 22486, 203245, -38175}},
        {{"ZZZZ x", "BAD1 x", ""}, false, {}},
    };
    for (const Case& c : cases) {
        TWeatherBox box;
        ASSERT_EQ(GetWeatherBounds(c.reports, positions, box), c.found) << c.reports[0];
        if (!c.found) continue;
        EXPECT_EQ(box.West, c.box.West) << c.reports[0];
        EXPECT_EQ(box.North, c.box.North) << c.reports[0];
        EXPECT_EQ(box.East, c.box.East) << c.reports[0];
        EXPECT_EQ(box.South, c.box.South) << c.reports[0];
    }
}

TEST(RemarksReference, EveryRowHasItsExplanation) {
    ASSERT_EQ(kRemarkRows.size(), 94u);
    EXPECT_STREQ(kRemarkRows.front().Abbreviation, "$");
    EXPECT_STREQ(kRemarkRows.back().Abbreviation, "WSHFT");
    std::set<std::string> withoutExplanation;
    std::map<std::string, const TRemarkRow*> rows;
    for (const TRemarkRow& row : kRemarkRows) {
        rows[row.Abbreviation] = &row;
        if (row.Explanation == 0) withoutExplanation.insert(row.Abbreviation);
        else EXPECT_FALSE(RemarkExplanation(row.Explanation).empty()) << row.Abbreviation;
    }
    EXPECT_EQ(rows.size(), 94u);  // no abbreviation twice
    EXPECT_EQ(withoutExplanation, (std::set<std::string>{"APRNT", "ATCT", "COR", "E", "N", "NE", "NW", "S", "SE",
                                                          "SW", "W", "PRERR", "PRESFR", "WS"}));
    EXPECT_STREQ(rows["SLP"]->Meaning, "Sea-level pressure ");
    EXPECT_EQ(rows["VIRGA"]->Explanation, 41);
    EXPECT_EQ(rows["DZ"]->Explanation, 38);
    for (int n = 0; n < kRemarkExplanationCount + 2; ++n)
        EXPECT_EQ(RemarkExplanation(n).empty(), n == 0 || n == 4 || n >= 45) << n;
    EXPECT_NE(RemarkExplanation(44).find(
                  "Example:\r\nACC NW : an altocumulus cloud up to 10 statute miles northwest of the station"),
              std::string::npos);
}

TEST(DecodedReportPopUp, OpensBesideTheClickAwayFromTheEdges) {
    struct Case {
        int x, y;
        bool left, up;
        int expectLeft, expectTop;
    };
    // A 200 x 100 window on a 1024 x 768 screen.
    const Case cases[] = {
        {300, 300, false, false, 305, 300},  // right of and below the point
        {300, 300, true, true, 95, 200},     // left of and above it
        {100, 50, true, true, 10, 10},       // never past the top-left margin
        {900, 700, false, false, 819, 648},  // nor past the right and bottom
    };
    for (const Case& c : cases) {
        const TPopupPlace place = PlaceDecodedReport(c.x, c.y, c.left, c.up, 200, 100, 1024, 768);
        EXPECT_EQ(place.Left, c.expectLeft) << c.x << "," << c.y;
        EXPECT_EQ(place.Top, c.expectTop) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace orvalink
