/*
 * Tests the weather station list. It covers the icons a decoded report earns and how a refresh
 * appends, filters, reports failures and keeps to the display limit. It also covers sorting by
 * column, the guard against calls made during a refresh, and search and clipboard text. The
 * fixture joins a scripted prompt, a fake list view and a fixed clock to one TStationList. Refresh
 * moves the lines into pending, which the list consumes, and Stations reads each row's station
 * code back.
 */
#include "weather/StationList.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedPrompt.h"
#include "tests/weather/WeatherFakes.h"
#include "weather/WeatherText.h"

namespace orvalink {
namespace {

using testsupport::ScriptedPrompt;
using weathertest::FakeListView;
using Lines = std::vector<std::string>;

// Decodes the report with the flag arguments as given here and derives its icons under s, which is
// default-constructed when no settings are passed.
TStationIcons IconsOf(const std::string& metar, const TMetarSettings& s = {}) {
    TWeatherReport r;
    DecodeWeatherReport(metar, false, true, r, 0);
    return StationIconsOf(r, s);
}

TEST(StationIcons, ThresholdsAndCoverPatterns) {
    struct Case {
        const char* metar;
        // windKnots is the decoded wind figure and ceilingFeet the decoded ceiling; for example
        // VV002 gives 200 and BKN008 gives 800, the METAR height in hundreds of feet times 100.
        int wind, vis, ceiling, weather, windKnots, ceilingFeet;
    };
    const Case cases[] = {
        {"EDDF 091250Z 27030G45KT 9999 FEW040 15/10 Q1013", kIconWind, kNoImage, kNoImage, kNoImage, 45, 99995},
        {"EDDF 091250Z 27010KT 0800 FG VV002 05/05 Q1013", kNoImage, kIconVisibility, kIconCeiling, kNoImage, 10, 200},
        {"EDDF 091250Z 27010KT 9999 BKN008 05/05 Q1013", kNoImage, kNoImage, kIconCeiling, kNoImage, 10, 800},
        {"EDDF 091250Z 27010KT 9999 SCT005 BKN015 05/05 Q1013", kNoImage, kNoImage, kNoImage, kNoImage, 10, 1500},
        {"EDDF 091250Z 27010KT CAVOK 05/05 Q1013", kNoImage, kNoImage, kNoImage, kNoImage, 10, 99998},
        {"EDDF 091250Z 27010KT 9999 +TSRA BKN040CB 05/05 Q1013", kNoImage, kNoImage, kNoImage, kIconThunderstorm, 10, 4000},
        {"EDDF 091250Z 27010KT 4000 -SN OVC012 M01/M02 Q1013", kNoImage, kNoImage, kNoImage, kIconSnow, 10, 1200},
        {"EDDF 091250Z 27010KT", kNoImage, kNoImage, kNoImage, kNoImage, 10, 99999},  // no visibility group
    };
    for (const Case& c : cases) {
        const TStationIcons i = IconsOf(c.metar);
        EXPECT_EQ(i.Wind, c.wind) << c.metar;
        EXPECT_EQ(i.Visibility, c.vis) << c.metar;
        EXPECT_EQ(i.Ceiling, c.ceiling) << c.metar;
        EXPECT_EQ(i.Weather, c.weather) << c.metar;
        EXPECT_EQ(i.Figures.WindKnots, c.windKnots) << c.metar;
        EXPECT_EQ(i.Figures.CeilingFeet, c.ceilingFeet) << c.metar;
    }
    // Rain off: the icon goes, the filter switch still counts.
    TMetarSettings s;
    s.Rain = 0;
    s.FilterRain = 1;
    const TStationIcons rain = IconsOf("EDDF 091250Z 27010KT 9999 RA FEW040 15/10 Q1013", s);
    EXPECT_EQ(rain.Weather, kNoImage);
    EXPECT_TRUE(rain.Filter);
    s.CloudsCoverage = "Sca#Bro#Ove#";
    EXPECT_EQ(IconsOf("EDDF 091250Z 27010KT 9999 SCT005 BKN015 05/05 Q1013", s).Ceiling, kIconCeiling);
}

class StationListTest : public ::testing::Test {
protected:
    // The clock is fixed, so no result depends on when the test runs.
    StationListTest() : clock(FixedClock::At({2026, 12, 9, 13, 0, 0})), list(prompt, view, clock) {}

    TRefreshResult Refresh(Lines lines, TRefreshMode mode = TRefreshMode::Append, int source = kSourceVatsim) {
        pending = std::move(lines);
        // pending is passed by reference and is consumed by the list, as the first test checks;
        // the false argument is the abort flag, which the failures test sets to true.
        return list.RefreshMetarList(mode, pending, source, false, -1);
    }
    Lines Stations() const {
        Lines out;
        // A row is named by the first four characters of its report column, which is the station
        // code.
        for (const ListItem& item : list.Model.Items()) out.push_back(item.Text(kReportColumn).substr(0, 4));
        return out;
    }

    ScriptedPrompt prompt;
    FakeListView view;
    FixedClock clock;
    TStationList list;
    Lines pending;
};

const Lines kFour = {
    "EDDF 091250Z 27030G45KT 9999 FEW040 15/10 Q1013",
    "EDDM 091250Z 27010KT 0800 FG VV002 05/05 Q1013",
    "EGLL 091250Z 27010KT 9999 +TSRA BKN040CB 05/05 Q1013",
    "LFPG 091250Z 27010KT CAVOK 05/05 Q1013",
};

TEST_F(StationListTest, RowsFilterAndOwnFigures) {
    // kFour is appended to an empty list, giving four rows in input order, the first one selected
    // and the report column marked ascending.
    TRefreshResult r = Refresh(kFour);
    ASSERT_TRUE(r.RanThrough);
    EXPECT_EQ(Stations(), (Lines{"EDDF", "EDDM", "EGLL", "LFPG"}));
    EXPECT_EQ(view.status, " 4 stations");
    EXPECT_EQ(r.SelectRow, 0);
    EXPECT_EQ(list.ColumnMarks[kReportColumn], kMarkAscending);
    const ListItem& fog = list.Model.Item(1);
    // The fog row, EDDM with 0800 visibility and VV002, gets the visibility icon in image slot 1
    // and the ceiling icon in slot 2.
    EXPECT_EQ(fog.ImageOf(1), kIconVisibility);
    EXPECT_EQ(fog.ImageOf(2), kIconCeiling);
    EXPECT_TRUE(pending.empty());

    // Filter on wind only: one station of four; every row keeps its own figures.
    list.FilterDown = true;
    // With only the wind filter left on, just EDDF with its 45-knot gust passes, and the status
    // gives the shown count out of the total.
    list.Settings.FilterCeiling = list.Settings.FilterVisibility = list.Settings.FilterThunderstorm = 0;
    r = Refresh({}, TRefreshMode::Filter);
    EXPECT_EQ(Stations(), Lines{"EDDF"});
    EXPECT_EQ(view.status, " 1 stations (Filtered out of 4)");
    // Appending two US stations while the filter is on adds KJFK at 35 knots and hides KBOS at 10,
    // so 2 of 6 stations show.
    Refresh({"KJFK 091251Z 31035KT 10SM CLR 05/M05 A2990", "KBOS 091254Z 31010KT 10SM CLR 05/M05 A2990"});
    EXPECT_EQ(Stations(), (Lines{"EDDF", "KJFK"}));
    EXPECT_EQ(view.status, " 2 stations (Filtered out of 6)");
    EXPECT_EQ(list.WeatherOf(list.Model.Item(0)).WindKnots, 45);
    EXPECT_EQ(list.WeatherOf(list.Model.Item(1)).WindKnots, 35);
    // Different rows for the two items show that each keeps its own figures rather than sharing
    // one set.
    EXPECT_NE(list.Model.Item(0).row, list.Model.Item(1).row);

    // Filter off again: every station comes back.
    list.FilterDown = false;
    Refresh({}, TRefreshMode::Filter);
    // All six stations come back, including the two that were appended while the filter was on.
    EXPECT_EQ(list.Model.Count(), 6);
}

TEST_F(StationListTest, FailuresNothingFoundAndGarbage) {
    // A single failure line is shown as a message and is not listed as a row.
    Refresh({"METAR could not be retrieved"});
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "METAR could not be retrieved");
    Refresh(kFour);
    // Lines that are not reports at all raise "No stations found" instead of being listed.
    Refresh({"<html>", "\x01\x02\x03", "   "});
    EXPECT_EQ(prompt.shown.back().text, "No stations found");
    EXPECT_EQ(list.Model.Count(), 4);  // the list stays as it was
    EXPECT_EQ(list.ShownReportList.size(), 4u);
    // After an abort the empty result is not reported.
    pending.clear();
    // With the abort flag set to true, the empty result raises no message, so the count of
    // messages stays at 2.
    list.RefreshMetarList(TRefreshMode::Append, pending, kSourceVatsim, true, -1);
    EXPECT_EQ(prompt.shown.size(), 2u);
}

TEST_F(StationListTest, TafLinesAreAllListedAndRenderedTogether) {
    const TRefreshResult r = Refresh({"TAF EDDF 091100Z 0912/1018 25010KT 9999 SCT030", "TEMPO 0912/0916 4000 SHRA", "garbage"},
                                     TRefreshMode::Append, kSourceNoaaTaf);
    // Each TAF line, the garbage line included, becomes a row of its own, and this source leaves
    // the status line empty.
    EXPECT_EQ(list.Model.Count(), 3);
    EXPECT_TRUE(r.RenderAllRows);
    EXPECT_EQ(view.status, "");
}

TEST_F(StationListTest, DisplayLimitQuestion) {
    Lines many;
    for (int k = 0; k < 4000; ++k) {
        // Each station code is k written in base 26 after a K; for example k = 27 gives 'A' + 0,
        // 'A' + 1, 'A' + 1, which is KABB. All 4000 codes are distinct.
        const std::string code = {'K', static_cast<char>('A' + k / 676), static_cast<char>('A' + k / 26 % 26), static_cast<char>('A' + k % 26)};
        many.push_back(code + " 091251Z 31010KT 10SM CLR 05/M05 A2990");
    }
    Refresh(many);
    EXPECT_EQ(list.Model.Count(), 4000);
    // 2000 more: No keeps the list, Yes clears the previous stations.
    prompt.answers = {PromptAnswer::No};
    Refresh(Lines(many.begin(), many.begin() + 2000));
    EXPECT_EQ(prompt.shown.back().text,
              "The display limit of the metar window will be exceeded.\rDo you want to clear the display of the previously downloaded stations?");
    EXPECT_EQ(list.Model.Count(), 4000);
    EXPECT_EQ(view.status, " 4000 stations");
    EXPECT_EQ(view.airportLabel, "");
    Refresh(Lines(many.begin(), many.begin() + 2000));
    EXPECT_EQ(list.Model.Count(), 2000);
    const Lines more(many.begin(), many.begin() + 1500);
    many.insert(many.end(), more.begin(), more.end());
    // The 5500 lines (4000 plus the first 1500 again) exceed the 5000 limit on their own, so the
    // question offers the first 5000, and the list ends with 5000 rows and as many weather
    // entries.
    Refresh(many);
    EXPECT_EQ(prompt.shown.back().text,
              "The downloaded stations exceed the display limit of the metar window\rDo you want to clear the display and show only the first 5000 stations? (out of 5500)");
    EXPECT_EQ(list.Model.Count(), 5000);
    EXPECT_EQ(list.StationWeatherTable.size(), 5000u);
}

TEST_F(StationListTest, SortByEachColumn) {
    Refresh(kFour);
    // The second argument is 0 in every click here; the last click passes 4 and is refused.
    ASSERT_TRUE(list.ColumnClick(0, 0));  // strongest wind first
    EXPECT_EQ(Stations().front(), "EDDF");
    EXPECT_EQ(list.ColumnMarks[0], kMarkDescending);
    ASSERT_TRUE(list.ColumnClick(0, 0));  // then weakest first
    EXPECT_EQ(list.ColumnMarks[0], kMarkAscending);
    EXPECT_NE(Stations().front(), "EDDF");
    list.ColumnClick(2, 0);  // lowest ceiling first
    EXPECT_EQ(Stations().front(), "EDDM");
    // Sorting by another column clears the mark on column 0.
    EXPECT_EQ(list.ColumnMarks[0], kNoImage);
    list.ColumnClick(3, 0);  // thunderstorms first
    EXPECT_EQ(Stations().front(), "EGLL");
    list.ColumnClick(4, 0);
    // Sorting by column 4 gives these four stations back in their input order.
    EXPECT_EQ(Stations(), (Lines{"EDDF", "EDDM", "EGLL", "LFPG"}));
    EXPECT_FALSE(list.ColumnClick(4, 4));  // refused while a weather transfer runs
    EXPECT_EQ(list.WeatherOf(list.Model.Item(1)).CeilingFeet, 200);
}

TEST_F(StationListTest, RefreshIsGuardedAgainstItself) {
    // An answer arriving during the refresh is listed by it; a nested
    // refresh, a clear or a sort meanwhile are refused.
    bool once = false;
    // onPump runs while the list pumps messages during a refresh, and once limits the hook to the
    // first pump.
    view.onPump = [&] {
        if (once) return;
        once = true;
        // A line pushed onto pending in the middle of the refresh is still listed, which is why
        // five rows result.
        pending.push_back("LFMN 091250Z 27010KT CAVOK 05/05 Q1013");
        Lines other = {"KJFK 091251Z 31035KT 10SM CLR 05/M05 A2990"};
        EXPECT_TRUE(list.RefreshMetarList(TRefreshMode::Filter, other, kSourceVatsim, false, -1).Refused);
        EXPECT_FALSE(list.Clear());
        EXPECT_FALSE(list.ColumnClick(0, 0));
    };
    Refresh(kFour);
    EXPECT_EQ(list.Model.Count(), 5);
    // A window closed during the refresh ends it.
    view.onPump = [&] { view.visible = false; };
    EXPECT_FALSE(Refresh(kFour).RanThrough);
    // begins equal to ends means the view's update bracket is closed even when the refresh stops
    // early.
    EXPECT_EQ(view.begins, view.ends);
    EXPECT_TRUE(pending.empty());
}

TEST_F(StationListTest, FindAndClipboard) {
    Refresh(kFour);
    // "cavok" finds the CAVOK report, so the search ignores case; starting from row 1, the next
    // Q1013 is found in row 2.
    EXPECT_EQ(list.Find("cavok", -1, false), 3);
    EXPECT_EQ(list.Find("Q1013", 1, false), 2);
    EXPECT_EQ(list.Find("Q1013", 2, true), 0);
    EXPECT_EQ(list.Find("EGLL", 2, true), -1);
    // The text of one row ends with CR LF; row -1 without the first flag yields nothing, and with
    // the flag it yields all four reports.
    EXPECT_EQ(list.ClipboardText(false, 1), kFour[1] + "\r\n");
    EXPECT_EQ(list.ClipboardText(false, -1), "");
    EXPECT_EQ(list.ClipboardText(true, -1), kFour[0] + "\r\n" + kFour[1] + "\r\n" + kFour[2] + "\r\n" + kFour[3] + "\r\n");
}

}  // namespace
}  // namespace orvalink
