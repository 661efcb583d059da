/*
 * Tests rendering of one weather row into three destinations: memo lines, print lines and popup
 * lines. Row builds a TWeatherRow with a fixed UTC now, which keeps the age text in headers
 * stable. Memo rendering also returns TMemoRenderEffects, the label, selection and scroll changes
 * the window should make. TAF rows sent one after another into the same memo build one forecast,
 * with each later row adding its period below the earlier ones. RenderWeatherRow picks its
 * destination from the global PrintRendering and PopupRendering flags and fills the global
 * PrintLines and PopupLines.
 */
#include "weather/WeatherRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvalink {
namespace {

using Lines = std::vector<std::string>;

// The EXPECTs make an invalid date or time fail the test instead of quietly yielding 0. The date
// and time parts are summed into one value.
TDateTime At(int year, int month, int day, int hour, int minute) {
    TDateTime date = 0, time = 0;
    EXPECT_TRUE(TryEncodeDate(year, month, day, date));
    EXPECT_TRUE(TryEncodeTime(hour, minute, 0, time));
    return date + time;
}

// Most reports are observed at 12:50, so this now gives "(20 minutes ago)".
const TDateTime kNow = At(2026, 12, 9, 13, 10);  // 20 minutes after 12:50

// Country is always Germany. An empty name makes the renderer use the station code in its place.
TWeatherRow Row(const std::string& text, bool taf = false, const char* name = "Frankfurt",
                TDateTime now = kNow) {
    TWeatherRow row;
    row.ReportText = text;
    row.IsTaf = taf;
    row.Name = name;
    row.Country = "Germany";
    row.NowUtc = now;
    return row;
}

// Runs the print renderer on one row and returns only the lines it produced.
Lines Print(const std::string& text, bool taf = false, const char* name = "Frankfurt", TDateTime now = kNow) {
    Lines lines;
    RenderWeatherToPrint(Row(text, taf, name, now), lines);
    return lines;
}

// Searching for a whole line keeps the body tests independent of line order.
bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(WeatherRendering, MetarInTheMemo) {
    const std::string text = "EDDF 091250Z 27015G25KT 9999 -RA BKN040CB 15/10 Q1013";
    Lines memo = {"previous station"};
    // The memo held "previous station", and the expected result lacks it, so this call replaces
    // the memo instead of adding to it.
    const TMemoRenderEffects fx = RenderWeatherToMemo(Row(text), TMemoRenderCall{false, true, true}, memo);
    const Lines expected = {
        "EDDF Frankfurt  METAR observed at:  9 Dec 12:50 UTC (20 minutes ago)",
        "Wind direction: from 270 degrees",
        "Wind speed: 15 knots gusting to 25 knots ",
        "Visibility: More than 10 kilometers",
        "Present weather: Light  Rain",
        "Sky conditions:",
        "   Broken (5/8-7/8) at 4000 feet (Cumulonimbus)",
        "Temperature: 15 degrees Celsius,  Dew point: 10 degrees Celsius",
        "Altimeter setting: 1013 hectopascal",
        "",
    };
    EXPECT_EQ(memo, expected);
    EXPECT_TRUE(fx.SetAirportLabel);
    EXPECT_EQ(fx.AirportLabel, " Frankfurt Germany");
    EXPECT_TRUE(fx.ClearSelection);
    EXPECT_TRUE(fx.ScrollToTop);

    // unknown airport: the code stands in the label, the header has the code alone
    memo.clear();
    // With an empty name, the label shows the code, and the header shows the code alone, followed
    // by two spaces.
    const TMemoRenderEffects unknown = RenderWeatherToMemo(Row(text, false, ""), TMemoRenderCall{}, memo);
    EXPECT_EQ(unknown.AirportLabel, " EDDF Germany");
    EXPECT_EQ(memo.front(), "EDDF  METAR observed at:  9 Dec 12:50 UTC (20 minutes ago)");
}

TEST(WeatherRendering, UndecodableLine) {
    Lines memo;
    // "EDDF 27015KT" has no time group, so it cannot be decoded. The selection is still cleared,
    // but the memo is not scrolled to the top.
    const TMemoRenderEffects fx = RenderWeatherToMemo(Row("EDDF 27015KT"), TMemoRenderCall{}, memo);
    EXPECT_EQ(memo, Lines{"Unable to decode line EDDF 27015KT"});
    EXPECT_TRUE(fx.ClearSelection);
    EXPECT_FALSE(fx.ScrollToTop);
    EXPECT_EQ(Print("EDDF"), Lines{"Unable to decode line EDDF"});
}

// Worked ages: 14:25 minus 12:50 gives "1 hours and 35 minutes"; an equal time gives no age at
// all; one minute reads "1 minutes". AMD adds "[Amended Report]". A TAF with an issue-time group
// shows "TAF issued at", and a TAF without one shows only the code and name.
TEST(WeatherRendering, HeaderAgeAndKind) {
    const struct {
        const char* text;
        bool taf;
        TDateTime now;
        const char* header;
    } cases[] = {
        {"EDDF 091250Z 27005KT", false, At(2026, 12, 9, 14, 25),
         "EDDF Frankfurt  METAR observed at:  9 Dec 12:50 UTC (1 hours and 35 minutes ago)"},
        {"EDDF 091250Z 27005KT", false, At(2026, 12, 9, 12, 50), "EDDF Frankfurt  METAR observed at:  9 Dec 12:50 UTC"},
        {"EDDF 091250Z AMD 27005KT", false, At(2026, 12, 9, 12, 51),
         "EDDF Frankfurt  METAR observed at:  9 Dec 12:50 UTC (1 minutes ago)  [Amended Report]"},
        {"EDDF 091100Z 091218 27005KT", true, kNow, "EDDF Frankfurt  TAF issued at:  9 Dec 11:00 UTC"},
        {"EDDF 091218 27005KT", true, kNow, "EDDF Frankfurt"},
    };
    for (const auto& c : cases) EXPECT_EQ(Print(c.text, c.taf, "Frankfurt", c.now).front(), c.header) << c.text;
}

// Each groups string is placed after "EDDF 091250Z", and the expected line only needs to appear
// somewhere in the printed output. The P1342178/1SM and M2147483647/1SM fractions are far larger
// than the value shown, yet both render as 1000000 meters.
TEST(WeatherRendering, BodyLines) {
    const struct {
        const char* groups;
        const char* line;
    } cases[] = {
        {"00000KT", "Winds: Calm"},
        {"/////KT", "Winds: N/A"},
        {"VRB03KT", "Wind direction: Variable"},
        {"27005KT 240V300", "Wind direction: from 270 degrees varying from 240 to 300 degrees"},
        {"27005KT M1/4SM", "Visibility: Less than 400 meters"},
        {"27005KT P6SM", "Visibility: More than 9600 meters"},
        {"27005KT 1/2SM", "Visibility: 800 meters"},
        {"27005KT 0000", "Visibility: Less than 50 meters"},
        {"27005KT CAVOK", "Visibility: More than 10 kilometers"},
        {"27005KT CAVOK", "Sky conditions: Clear"},
        {"27005KT 1500N 5000S", "Visibility: 1500 meters at North (minimum), 5000 meters at South (maximum)"},
        {"27005KT 2000NE", "Visibility: 2000 meters at Northeast"},
        {"27005KT 0400 R24/1200U", "Runway 24 visual range: 1200 meters  (recent tendency : improved)"},
        {"27005KT 0400 R06L/M0050VP0300D",
         "Runway 06L visual range: Ranging from less than 50 to more than 300 meters  (recent tendency : deteriorated)"},
        {"27005KT 0400 R27/0600N", "Runway 27 visual range: 600 meters  (recent tendency : no change)"},
        {"27005KT 0100 FG VV///", "Sky obscured, Vertical Visibility not available"},
        {"27005KT 0100 FG VV000", "Vertical Visibility: Less than 100 feet"},
        {"27005KT 0100 FG VV003", "Vertical Visibility: 300 feet"},
        {"27005KT 9999 FEW000", "   Few (1/8-2/8) at less than 100 feet"},
        {"27005KT 9999 SCT030TCU", "   Scattered (3/8-4/8) at 3000 feet (Towering Cumulus)"},
        {"27005KT 9999 XX/05", ",  Dew point: 5 degrees Celsius"},
        {"27005KT 9999 15/M02 A2992", "Altimeter setting: 29.92 inches mercury"},
        {"27005KT 9999 15/M02 Q0998", "Altimeter setting: 998 hectopascal"},
        {"27005KT 9999 15/M02 Q1013 RERA", "Recent weather:  Rain"},
        // groups of today's reports
        {"27005KT 9999 NCD 15/10", "Sky conditions: No clouds detected"},
        {"27005KT 9999 NSC 15/10", "Sky conditions: No significant clouds"},
        {"27005KT 9999 7000N", "Minimum visibility: 7000 meters at North"},
        {"27005KT 9999 ///TCU 15/10", "   Cloud cover not reported (Towering Cumulus)"},
        {"27005KT 9999 15/10 Q1008 RESHRA", "Recent weather:  Showers Rain"},
        {"27005KT P1342178/1SM", "Visibility: More than 1000000 meters"},
        {"27005KT M2147483647/1SM", "Visibility: Less than 1000000 meters"},
        {"27005KT 9999 10/10 Q1008 R29/290150",
         "Runway 29 state: Wet or water patches, 51 % to 100 % covered, depth 1 mm, friction coefficient 0.50"},
        {"27005KT 9999 10/10 Q1008 R24L/CLRD70", "Runway 24L state: Contamination cleared, friction coefficient 0.70"},
        {"27005KT 9999 10/10 Q1008 R21///////", "Runway 21 state: not reported"},
        {"27005KT 9999 10/10 Q1008 R06/750095",
         "Runway 06 state: Ice, 26 % to 50 % covered, depth less than 1 mm, braking action good"},
        {"27005KT 9999 10/10 Q1008 R88/6292//", "All runways: Slush, 11 % to 25 % covered, depth 10 cm"},
        {"27005KT 9999 10/10 Q1008 R33/419899",
         "Runway 33 state: Dry snow, 10 % or less covered, depth 40 cm or more, braking action unreliable"},
        {"27005KT 9999 10/10 Q1008 R33/4199//", "Runway 33 state: Dry snow, 10 % or less covered, runway not operational"},
    };
    for (const auto& c : cases) {
        // The shared prefix supplies the station and time groups, so each case needs only the
        // groups it tests.
        const Lines lines = Print(std::string("EDDF 091250Z ") + c.groups);
        EXPECT_TRUE(Has(lines, c.line)) << c.groups << " -> " << ::testing::PrintToString(lines);
    }
}

// The remarks line is followed by a hint about the RMK toolbar button in the memo, while the
// printed output has the remarks line second from last.
TEST(WeatherRendering, RemarksHintOnlyInTheMemo) {
    const std::string text = "KJFK 091251Z AUTO 18005KT 10SM CLR 22/12 A2992 RMK AO2 SLP132";
    Lines memo;
    RenderWeatherToMemo(Row(text, false, "Kennedy"), TMemoRenderCall{}, memo);
    const Lines tail(memo.end() - 4, memo.end());
    const Lines expected = {
        "Remarks Section:  AO2 SLP132",
        " * For a list of some common remarks abbreviations press the [RMK] button on the toolbar",
        "   (these abbreviations refer mainly to USA METAR reports)",
        "",
    };
    EXPECT_EQ(tail, expected);
    // AUTO adds "[Automated Report]", and 12:51 against a now of 13:10 gives 19 minutes.
    EXPECT_EQ(memo.front(), "KJFK Kennedy  METAR observed at:  9 Dec 12:51 UTC (19 minutes ago)  [Automated Report]");
    const Lines printed = Print(text, false, "Kennedy");
    EXPECT_EQ(printed[printed.size() - 2], "Remarks Section:  AO2 SLP132");
}

// The popup starts with a carriage return and "name country". The age follows the observation time
// after another carriage return, and a blank line separates this header from the body.
TEST(WeatherRendering, PopupLines) {
    Lines popup;
    RenderWeatherToPopup(Row("EDDF 091250Z 27005KT 9999 RMK AO2"), popup);
    const Lines expected = {
        "\r  Frankfurt Germany ",
        "METAR observed at  9 Dec 12:50 UTC\r  (20 minutes ago)",
        "",
        "Wind direction: from 270 degrees",
        "Wind speed: 5 knots",
        "Visibility: More than 10 kilometers",
        "Remarks Section:  AO2",
        "",
    };
    EXPECT_EQ(popup, expected);

    popup.clear();
    // An undecodable row still gets the popup's header line before the message.
    RenderWeatherToPopup(Row("EDDF 27015KT"), popup);
    EXPECT_EQ(popup, (Lines{"\r  Frankfurt Germany ", "Unable to decode line EDDF 27015KT"}));
}

// Three rows go into one memo: the TAF header, an FM period and an old-style temperature group. In
// 652305, the digits 230 give the base in hundreds of feet (23000) and the final 5 the thickness
// in thousands of feet. In 520004, the base 000 reads "from ground".
TEST(WeatherRendering, TafLinesAppendToTheMemo) {
    Lines memo;
    const TMemoRenderCall call;
    RenderWeatherToMemo(Row("EDDF 091100Z 091212 25010KT 9999 SCT030 520004 652305", true), call, memo);
    RenderWeatherToMemo(Row("FM1500 27015KT 6000 -RA BKN015 QNH2992INS WSCONDS", true), call, memo);
    const TMemoRenderEffects fx = RenderWeatherToMemo(Row("T15/12Z TM02/06Z", true), call, memo);
    const Lines expected = {
        "EDDF Frankfurt  TAF issued at:  9 Dec 11:00 UTC",
        "Period of Validity: from Dec 09 12:00 UTC to Dec 10 12:00 UTC",
        "",
        "Wind direction: from 250 degrees",
        "Wind speed: 10 knots",
        "Visibility: More than 10 kilometers",
        "Scattered (3/8-4/8) clouds at 3000 feet",
        "Turbulence: Moderate in clear air, occasional, from ground upwards in layer 4000 feet thick",
        "Icing: Moderate in cloud, from 23000 feet upwards in layer 5000 feet thick",
        "",
        "----- From 15:00 UTC :",
        "Wind direction: from 270 degrees",
        "Wind speed: 15 knots",
        "Visibility: 6000 meters",
        "Forecast weather: Light  Rain",
        "Broken (5/8-7/8) clouds at 1500 feet",
        "Forecasted lowest QNH: 29.92 inches mercury",
        "Wind shear conditions",
        "",
        "--- Temperature Forecasts:",
        "15 degrees Celsius at 12 UTC",
        "-02 degrees Celsius at 06 UTC",
        "",
    };
    EXPECT_EQ(memo, expected);
    // A continuation row does not change the airport label, but it still scrolls the memo to the
    // top.
    EXPECT_FALSE(fx.SetAirportLabel);
    EXPECT_TRUE(fx.ScrollToTop);

    Lines tafMemo;
    // In a TAF, CAVOK gives "No significant clouds" and NSW gives "Nil significant weather".
    RenderWeatherToMemo(Row("EDDF 091100Z 091212 CAVOK NSW", true), call, tafMemo);
    EXPECT_TRUE(Has(tafMemo, "No significant clouds"));
    EXPECT_TRUE(Has(tafMemo, "Forecast weather: Nil significant weather"));
}

// Newer TAF groups carry day and hour, such as 0912/1018 and FM101800, so periods and TX/TN
// temperatures are shown with month and day.
TEST(WeatherRendering, TodaysTafLines) {
    Lines memo;
    const TMemoRenderCall call;
    RenderWeatherToMemo(Row("EDDF 091100Z 0912/1018 25010KT CAVOK TX15/0914Z TNM02/1006Z", true), call, memo);
    RenderWeatherToMemo(Row("PROB30 TEMPO 1014/1018 4000 TSRA", true), call, memo);
    RenderWeatherToMemo(Row("FM101800 27015KT 9999 NSC", true), call, memo);
    RenderWeatherToMemo(Row("TX16/1014Z TN03/1106Z", true), call, memo);
    const Lines expected = {
        "EDDF Frankfurt  TAF issued at:  9 Dec 11:00 UTC",
        "Period of Validity: from Dec 09 12:00 UTC to Dec 10 18:00 UTC",
        "",
        "Wind direction: from 250 degrees",
        "Wind speed: 10 knots",
        "Visibility: More than 10 kilometers",
        "No significant clouds",
        "Maximum temperature: 15 degrees Celsius at Dec 09 14:00 UTC",
        "Minimum temperature: -2 degrees Celsius at Dec 10 06:00 UTC",
        "",
        "----- With 30 % probability temporarily form Dec 10 14:00 UTC to Dec 10 18:00 UTC :",
        "Visibility: 4000 meters",
        "Forecast weather: Thunderstorm Rain",
        "",
        "----- From Dec 10 18:00 UTC :",
        "Wind direction: from 270 degrees",
        "Wind speed: 15 knots",
        "Visibility: More than 10 kilometers",
        "No significant clouds",
        "",
        "--- Temperature Forecasts:",
        "Maximum temperature: 16 degrees Celsius at Dec 10 14:00 UTC",
        "Minimum temperature: 3 degrees Celsius at Dec 11 06:00 UTC",
        "",
    };
    EXPECT_EQ(memo, expected);
}

// A forecast period may give several layers of turbulence and icing: each
// is shown, in the report's order.
TEST(WeatherRendering, EveryTurbulenceAndIcingLayerOfAPeriod) {
    // Keeps only the turbulence and icing lines so their order can be compared exactly.
    const auto layers = [](const Lines& lines) {
        Lines kept;
        for (const std::string& line : lines)
            if (line.rfind("Turbulence: ", 0) == 0 || line.rfind("Icing: ", 0) == 0) kept.push_back(line);
        return kept;
    };
    EXPECT_EQ(layers(Print("KNKT 131400Z 1314/1420 27006KT 9999 OVC015 570001 590109 552009 552909 543802 QNH2957INS",
                           true)),
              (Lines{"Turbulence: Severe in clear air, frequent, from ground upwards in layer 1000 feet thick",
                     "Turbulence: Severe in cloud, frequent, from 1000 feet upwards in layer 9000 feet thick",
                     "Turbulence: Moderate in cloud, frequent, from 20000 feet upwards in layer 9000 feet thick",
                     "Turbulence: Moderate in cloud, frequent, from 29000 feet upwards in layer 9000 feet thick",
                     "Turbulence: Moderate in cloud, occasional, from 38000 feet upwards in layer 2000 feet thick"}));
    // Icing and turbulence groups in one period stay in report order. In 620300, the base 030
    // gives 3000 feet and the thickness 0 reads "up to top of cloud".
    EXPECT_EQ(layers(Print("BECMG 0607/0609 30010KT 640205 510105 620300", true)),
              (Lines{"Icing: Moderate, from 2000 feet upwards in layer 5000 feet thick",
                     "Turbulence: Light, from 1000 feet upwards in layer 5000 feet thick",
                     "Icing: Light in cloud, from 3000 feet up to top of cloud"}));
}

TEST(WeatherRendering, MilitaryAndAutomaticStationLines) {
    // QNH3006INS becomes 30.06 inches. TX and TN groups with day and hour are dated within the
    // month shown.
    Lines lines = Print("BECMG 2217/2218 21009KT 8000 -SHRA BKN010 QNH3006INS TX18/2212Z TN08/2204Z", true);
    EXPECT_TRUE(Has(lines, "Forecasted lowest QNH: 30.06 inches mercury"));
    EXPECT_TRUE(Has(lines, "Maximum temperature: 18 degrees Celsius at Dec 22 12:00 UTC"));
    EXPECT_TRUE(Has(lines, "Minimum temperature: 8 degrees Celsius at Dec 22 04:00 UTC"));
    // 50//// renders as "Turbulence: None", and with no TX/TN groups, no temperature line appears.
    lines = Print("BECMG 0607/0609 30010KT 50//// 640205", true);
    EXPECT_TRUE(Has(lines, "Turbulence: None"));
    EXPECT_TRUE(Has(lines, "Icing: Moderate, from 2000 feet upwards in layer 5000 feet thick"));
    for (const std::string& line : lines) EXPECT_EQ(line.find("Temperature"), std::string::npos) << line;
    // In an AUTO report, the slashes in ///012/// still give the layer's height, 012 times 100
    // feet.
    lines = Print("UBBF 061800Z AUTO 26006KT 4800 // ///012/// 16/16 Q1017");
    EXPECT_TRUE(Has(lines, "   Cloud cover not reported at 1200 feet"));
    EXPECT_TRUE(Has(lines, "Altimeter setting: 1017 hectopascal"));
    // A leading "TAF AMD" is skipped to find KDSM, and AMD marks the header as amended.
    lines = Print("TAF AMD KDSM 292354Z 2923/0124 18010KT P6SM SCT250", true, "Des Moines");
    EXPECT_EQ(lines.at(0), "KDSM Des Moines  TAF issued at:  29 Nov 23:54 UTC  [Amended Report]");
    EXPECT_EQ(WeatherRowCode("TAF COR KDSM 292354Z"), "KDSM");
    EXPECT_EQ(WeatherRowCode("TAF TAF KDSM 292354Z"), "KDSM");
    // After "TAF", the code is simply the next four characters, even when they are not a station
    // code.
    EXPECT_EQ(WeatherRowCode("TAF could not be retrieved"), "coul");
    EXPECT_TRUE(Has(lines, "Scattered (3/8-4/8) clouds at 25000 feet"));
    // Day 25 with hour 63 is not a valid time, and the header must not show it as 25:63.
    lines = Print("FM256300 18005KT", true);
    EXPECT_EQ(lines.at(0).find("25:63"), std::string::npos) << lines[0];
}

TEST(WeatherRendering, MemoCallsThatRenderNothing) {
    Lines memo = {"forecast already shown"};
    // The same call that replaced the memo for a METAR leaves a TAF header row unrendered, though
    // the selection is still cleared.
    TMemoRenderEffects fx =
        RenderWeatherToMemo(Row("EDDF 091100Z 091212 25010KT", true), TMemoRenderCall{false, true, true}, memo);
    EXPECT_EQ(memo, Lines{"forecast already shown"});
    EXPECT_TRUE(fx.ClearSelection);

    // These two calls render nothing, and only the first of them leaves the selection alone.
    fx = RenderWeatherToMemo(Row("EDDF 091250Z 27005KT"), TMemoRenderCall{true, true, true}, memo);
    EXPECT_EQ(memo, Lines{"forecast already shown"});
    EXPECT_FALSE(fx.ClearSelection);
    fx = RenderWeatherToMemo(Row("EDDF 091250Z 27005KT"), TMemoRenderCall{false, true, false}, memo);
    EXPECT_EQ(memo, Lines{"forecast already shown"});
}

// The globals are cleared before and after this test so other tests do not see its lines. Print,
// then popup, then neither flag sends the same row to PrintLines, PopupLines and finally the memo,
// so the memo should equal PrintLines.
TEST(WeatherRendering, DestinationFollowsTheFlags) {
    Lines memo;
    PrintLines.clear();
    PopupLines.clear();
    PrintRendering = true;
    RenderWeatherRow(Row("EDDF 091250Z 27005KT"), TMemoRenderCall{}, memo);
    PrintRendering = false;
    PopupRendering = true;
    RenderWeatherRow(Row("EDDF 091250Z 27005KT"), TMemoRenderCall{}, memo);
    PopupRendering = false;
    RenderWeatherRow(Row("EDDF 091250Z 27005KT"), TMemoRenderCall{}, memo);
    EXPECT_EQ(PrintLines.front(), "EDDF Frankfurt  METAR observed at:  9 Dec 12:50 UTC (20 minutes ago)");
    EXPECT_EQ(PopupLines.front(), "\r  Frankfurt Germany ");
    EXPECT_EQ(memo, PrintLines);
    PrintLines.clear();
    PopupLines.clear();
}

}  // namespace
}  // namespace orvalink
