/*
 * Tests how text typed into the METAR request box becomes a download action, a list of codes or a
 * NOAA cycle pattern, together with its label and messages. Further cases rewrite a request when
 * the source changes, and build the region combo items and the request text each item stands for.
 * Every parse gets the fake name lookups from Names() and passes the region as its third argument.
 */
#include "weather/WeatherRequest.h"

#include <gtest/gtest.h>

#include "weather/WeatherText.h"

namespace orvalink {
namespace {

// Fake station lookups: only EDDF has an airport name, and only codes starting with ED map to
// Germany. Every other code gives an empty string, which the label cases depend on.
TStationNames Names() {
    TStationNames names;
    names.AirportName = [](std::string_view code) { return code == "EDDF" ? std::string("Frankfurt Main") : std::string(); };
    names.CountryOfIcao = [](std::string_view code) { return code.substr(0, 2) == "ED" ? std::string("Germany") : std::string(); };
    return names;
}

TEST(MetarRequest, EditTextToDownloads) {
    using A = TRequestAction;
    struct Case {
        const char* text;
        int source;
        A action;
        std::vector<std::string> codes;
        const char* pattern;
    };
    // Traced cases: on a NOAA METAR source, "ed" is upper-cased and wrapped in asterisks to
    // "*ED*", and "ED*LF*" becomes "*ED*LF**". Full four-letter codes stay plain codes even there.
    // Empty slash segments are dropped, so "ED//LF" gives {"ED","LF"}. TAF sources refuse lists
    // and short codes. '&', an inner space or '?' in a pattern are refused as bad codes. Blank
    // text only moves focus to the list.
    const Case cases[] = {
        {" eddf ", kSourceVatsim, A::Codes, {"EDDF"}, ""},
        {"EDDF/EGLL/LFPG", kSourceIvao, A::Codes, {"EDDF", "EGLL", "LFPG"}, ""},
        {"ED/LF/", kSourceVatsim, A::Codes, {"ED", "LF"}, ""},
        {"ED//LF", kSourceIvao, A::Codes, {"ED", "LF"}, ""},
        {"ALL", kSourceVatsim, A::Codes, {"ALL"}, ""},
        {"ed", kSourceNoaaMetar, A::Cycles, {}, "*ED*"},
        {"ED*LF*", kSourceNoaaMetar, A::Cycles, {}, "*ED*LF**"},
        {"ALL", kSourceNoaaMetar, A::Cycles, {}, "*ALL*"},
        {"EDDF", kSourceNoaaMetar, A::Codes, {"EDDF"}, ""},
        {"EDDF/EGLL", kSourceNoaaMetar, A::Codes, {"EDDF", "EGLL"}, ""},
        {"EDDF", kSourceNoaaTaf, A::Codes, {"EDDF"}, ""},
        {"EDDF/EGLL", kSourceNoaaTaf, A::RefuseTaf, {}, ""},
        {"EDD", kSourceNoaaShortTaf, A::RefuseTaf, {}, ""},
        {"ED&X=1", kSourceVatsim, A::RefuseCode, {}, ""},
        {"EDDF/E GL", kSourceIvao, A::RefuseCode, {}, ""},
        {"ED?*LF", kSourceNoaaMetar, A::RefuseCode, {}, ""},
        {"  ", kSourceVatsim, A::FocusList, {}, ""},
    };
    for (const Case& c : cases) {
        const TMetarRequest r = ParseMetarRequest(c.text, c.source, "", Names());
        EXPECT_EQ(r.Action, c.action) << c.text;
        EXPECT_EQ(r.Codes, c.codes) << c.text;
        EXPECT_EQ(r.CyclePattern, c.pattern) << c.text;
    }
    // The TAF refusal message separates its paragraphs with "\r\r", not "\n".
    const TMetarRequest taf = ParseMetarRequest("EDDF/EGLL", kSourceNoaaTaf, "", Names());
    EXPECT_EQ(taf.Message, "TAF reports can be retrieved only for individual airports.\r\rPlease enter a valid 4 letter ICAO airport code");
    // EditText comes back upper-cased with the leading blank kept.
    EXPECT_EQ(ParseMetarRequest(" eddf", kSourceVatsim, "", Names()).EditText, " EDDF");
    // A refused code is quoted in its own message.
    EXPECT_NE(ParseMetarRequest("ED&X", kSourceVatsim, "", Names()).Message.find("ED&X"), std::string::npos);
}

TEST(MetarRequest, AirportLabel) {
    // A single code gets the airport name and country. An unknown airport falls back to the code
    // itself plus its country. Prefix lists take the region name, with a leading "-- " removed. A
    // bare prefix with no region gets no label.
    EXPECT_EQ(ParseMetarRequest("eddf", kSourceVatsim, "-- Europe", Names()).AirportLabel, " Frankfurt Main Germany");
    EXPECT_EQ(ParseMetarRequest("EDXX", kSourceVatsim, "", Names()).AirportLabel, " EDXX Germany");
    EXPECT_EQ(ParseMetarRequest("B/E/L/", kSourceVatsim, "-- Europe", Names()).AirportLabel,
              " METAR reports for all stations in Europe");
    EXPECT_EQ(ParseMetarRequest("ED", kSourceVatsim, "Germany", Names()).AirportLabel,
              " METAR reports for all stations in Germany");
    EXPECT_EQ(ParseMetarRequest("ED", kSourceVatsim, "", Names()).AirportLabel, "");
}

TEST(MetarRequest, SourceChangeRewritesTheRequest) {
    struct Case {
        const char* text;
        int from, to;
        const char* result;
    };
    // Slash lists with a trailing slash turn into star patterns and back. TAF targets keep only a
    // single full code and otherwise give "". All 22 one-letter prefixes collapse to "ALL" for
    // VATSIM and expand back to them for IVAO, whichever source "ALL" came from.
    const Case cases[] = {
        {"ED/LF/", kSourceVatsim, kSourceNoaaMetar, "ED*LF*"},
        {"EDDF/EGLL", kSourceIvao, kSourceNoaaMetar, "EDDF/EGLL"},  // a list of full codes stays a list
        {"ED*LF*", kSourceNoaaMetar, kSourceIvao, "ED/LF/"},
        {"EDDF", kSourceVatsim, kSourceNoaaTaf, "EDDF"},
        {"ED/LF/", kSourceVatsim, kSourceNoaaTaf, ""},
        {"ED*", kSourceNoaaMetar, kSourceNoaaShortTaf, ""},
        {"EDD", kSourceNoaaTaf, kSourceNoaaShortTaf, ""},
        {"A/B/C/D/E/F/G/H/K/L/M/N/O/P/R/S/T/U/V/W/Y/Z/", kSourceIvao, kSourceVatsim, "ALL"},
        {"ALL", kSourceVatsim, kSourceIvao, "A/B/C/D/E/F/G/H/K/L/M/N/O/P/R/S/T/U/V/W/Y/Z/"},
        {"ALL", kSourceNoaaMetar, kSourceIvao, "A/B/C/D/E/F/G/H/K/L/M/N/O/P/R/S/T/U/V/W/Y/Z/"},
        {"ALL", kSourceIvao, kSourceVatsim, "ALL"},
        {"EDDF", kSourceNoaaTaf, kSourceVatsim, "EDDF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewriteRequestForSource(c.text, c.from, c.to), c.result) << c.text << " " << c.from << "->" << c.to;
    // SourceLook gives per-source display settings: METAR controls only for NOAA METAR, plus the
    // memo color and hint compared here.
    EXPECT_TRUE(SourceLook(kSourceNoaaMetar).MetarControls);
    EXPECT_FALSE(SourceLook(kSourceNoaaTaf).MetarControls);
    EXPECT_EQ(SourceLook(kSourceVatsim).MemoColor, 0x000080);
    EXPECT_EQ(SourceLook(kSourceNoaaShortTaf).MemoColor, 0x800080);
    EXPECT_EQ(SourceLook(kSourceNoaaTaf).Hint, "Right-click on TAF lines for clipboard copying options");
}

TEST(MetarRequest, RegionComboItemsAndTheirRequests) {
    // The input holds an empty name, a duplicate "Germany" and a lower-case name. The result is 8
    // fixed region entries (index 0 the world, 7 Africa) followed by the 3 distinct non-empty
    // countries sorted without regard to case, so "austria" comes before "France": 8 + 3 = 11.
    const std::vector<std::string> items = RegionComboItems({"Germany", "France", "", "Germany", "austria"});
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[0], "-- the World");
    EXPECT_EQ(items[7], "-- Africa");
    EXPECT_EQ((std::vector<std::string>(items.begin() + 8, items.end())), (std::vector<std::string>{"austria", "France", "Germany"}));

    // World and continent entries map to fixed prefix sets, written with '/' separators or '*' for
    // NOAA METAR. Country entries use the given prefixes.
    EXPECT_EQ(RegionRequestText("-- the World", kSourceVatsim, {}), "ALL");
    EXPECT_EQ(RegionRequestText("-- the World", kSourceIvao, {}), "A/B/C/D/E/F/G/H/K/L/M/N/O/P/R/S/T/U/V/W/Y/Z/");
    EXPECT_EQ(RegionRequestText("-- Europe", kSourceNoaaMetar, {}), "B*E*L*");
    EXPECT_EQ(RegionRequestText("-- Asia and Middle East", kSourceVatsim, {}), "U/O/R/V/Z/");
    EXPECT_EQ(RegionRequestText("USA", kSourceVatsim, {"K", "P"}), "K/P");
    // The repeated "ED" and the invalid "E&" are dropped from the country's prefixes.
    EXPECT_EQ(RegionRequestText("Germany", kSourceVatsim, {"ED", "ET", "ED", "E&"}), "ED/ET/");
    EXPECT_EQ(RegionRequestText("Germany", kSourceNoaaMetar, {"ED", "ET"}), "ED*ET*");
}

}  // namespace
}  // namespace orvalink
