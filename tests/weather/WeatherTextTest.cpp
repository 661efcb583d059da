/*
 * Tests the weather text helpers that run between the network and the window. They cover cutting a
 * TAF into one line per forecast period, pulling one report out of a NOAA HTML page, and splitting
 * a network answer into report lines. They also cover naming cycle files, matching their records
 * to a region pattern, merging several cycle files, checking and encoding station codes, and
 * building the source URLs. Each test feeds fixed strings and compares the result with what is
 * expected. Bad or missing input must come back as the "METAR/TAF could not be retrieved" line
 * rather than raw text.
 */
#include "weather/WeatherText.h"

#include <gtest/gtest.h>

#include "base/TextUtils.h"
#include "weather/WeatherUrls.h"

namespace orvalink {
namespace {

using Lines = std::vector<std::string>;

// The expected lines show the cut's rules: the leading TAF word is dropped, an AMD or COR word is
// moved behind the station, and a new line starts at each TEMPO, PROB, BECMG, FM or INTER group.
TEST(TafCut, OnePeriodPerLineInOldAndNewFormats) {
    struct Case {
        const char* taf;
        Lines lines;
    };
    const Case cases[] = {
        {"TAF EDDF 091100Z 091212 25010KT 9999 SCT030 TEMPO 1216 4000 SHRA PROB30 TEMPO 1618 TSRA",
         {"EDDF 091100Z 091212 25010KT 9999 SCT030", "TEMPO 1216 4000 SHRA", "PROB30 TEMPO 1618 TSRA"}},
        // Stations holding the letters of a change group stay whole.
        {"TAF LFMN 061100Z 0612/0718 VRB03KT CAVOK TX28/0614Z TN19/0705Z BECMG 0617/0619 20010KT FM070900 14008KT SCT030",
         {"LFMN 061100Z 0612/0718 VRB03KT CAVOK TX28/0614Z TN19/0705Z", "BECMG 0617/0619 20010KT",
          "FM070900 14008KT SCT030"}},
        {"KFMY 061720Z 0618/0718 08008KT P6SM FEW040 FM062300 VRB03KT P6SM SCT050 TEMPO 0620/0622 3SM TSRA BKN030CB",
         {"KFMY 061720Z 0618/0718 08008KT P6SM FEW040", "FM062300 VRB03KT P6SM SCT050", "TEMPO 0620/0622 3SM TSRA BKN030CB"}},
        {"TAF AMD EFMA 061130Z 0612/0712 22012KT 9999 BKN020 PROB40 0615/0618 4000 RA INTER 0618/0620 3000",
         {"EFMA AMD 061130Z 0612/0712 22012KT 9999 BKN020", "PROB40 0615/0618 4000 RA", "INTER 0618/0620 3000"}},
        // An old-style temperature group goes on a line of its own, also
        // after a thunderstorm group.
        {"TAF KLAX 091100Z 091212 25010KT P6SM SKC T25/21Z T15/12Z BECMG 1820 VRB05KT",
         {"KLAX 091100Z 091212 25010KT P6SM SKC ", "T25/21Z T15/12Z", "BECMG 1820 VRB05KT"}},
        {"TAF KDEN 091100Z 091212 25010KT P6SM TSRA TM02/12Z", {"KDEN 091100Z 091212 25010KT P6SM TSRA ", "TM02/12Z"}},
        // The line begins with the station; an amendment or correction
        // word stands behind it.
        {"TAF KDSM 292354Z 2923/0124 18010KT P6SM SCT250 FM300200 20012KT P6SM BKN250",
         {"KDSM 292354Z 2923/0124 18010KT P6SM SCT250", "FM300200 20012KT P6SM BKN250"}},
        {"TAF COR KDSM 292354Z 2923/0124 18010KT", {"KDSM COR 292354Z 2923/0124 18010KT"}},
        {"TAF TAF AMD KDSM 292354Z 2923/0124 18010KT", {"KDSM AMD 292354Z 2923/0124 18010KT"}},
        {"TAF could not be retrieved", {"TAF could not be retrieved"}},
        {"", {}},
    };
    // Streaming the input into the failure message names the case that failed, since the loop
    // itself gives no index.
    for (const Case& c : cases) EXPECT_EQ(CutTafReport(c.taf), c.lines) << c.taf;
}

TEST(TafCut, LongTafsKeepEveryPeriod) {
    std::string taf = "TAF EGLL 061100Z 0612/0718 24010KT 9999 SCT030";
    // The first period plus 25 TEMPO groups must give 26 lines, so the cut has no fixed limit on
    // periods.
    for (int k = 0; k < 25; ++k) taf += " TEMPO 0612/0614 " + std::to_string(4000 + k);
    EXPECT_EQ(CutTafReport(taf).size(), 26u);
}

TEST(NoaaPage, ReportCutOutOfRealLookingPages) {
    const std::string metarPage =
        "<HTML>\r\n<HEAD><TITLE>Current Weather Conditions</TITLE></HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n"
        "<FONT FACE=\"Arial\" SIZE=-1>The observation is:</FONT>\r\n<PRE><FONT FACE=\"Courier\" SIZE=\"5\">\r\n"
        "EDDF 061150Z 25010KT 9999 FEW030 22/12 Q1013 NOSIG\r\n</FONT></PRE>\r\n<hr>\r\n<P>Back</P></BODY></HTML>\r\n";
    // Only the report text between "is:" and the rule is kept, with the font markup and the CR LF
    // ends removed.
    EXPECT_EQ(ExtractNoaaReport(metarPage, "EDDF", false), "EDDF 061150Z 25010KT 9999 FEW030 22/12 Q1013 NOSIG");
    // LF and CR ends give the same; a TAF over several lines keeps its words apart.
    const std::string tafPage =
        "<html><body>\nThe forecast is:\n<pre>\nTAF EDDF 061100Z 0612/0718 25010KT 9999 SCT030\n"
        "      TEMPO 0612/0616 4000 SHRA\n</pre>\n<HR>\n</body></html>\n";
    // The two page lines become one, joined by a single space; the continuation's leading spaces
    // do not survive.
    const std::string expected = "TAF EDDF 061100Z 0612/0718 25010KT 9999 SCT030 TEMPO 0612/0616 4000 SHRA";
    EXPECT_EQ(ExtractNoaaReport(tafPage, "EDDF", true), expected);
    std::string crPage = tafPage;
    // Turning every LF into a lone CR checks that either line end gives the same report.
    for (char& c : crPage)
        if (c == '\n') c = '\r';
    EXPECT_EQ(ExtractNoaaReport(crPage, "EDDF", true), expected);
    // The kind words before the station.
    EXPECT_EQ(ExtractNoaaReport("The forecast is:<pre>TAF AMD KDSM 292354Z 2923/0124 18010KT</pre><hr>", "KDSM", true),
              "TAF AMD KDSM 292354Z 2923/0124 18010KT");
    // KDSN is not the requested KDSM, so a report for a different station counts as a failure.
    EXPECT_EQ(ExtractNoaaReport("The forecast is:<pre>TAF AMD KDSN 292354Z 2923/0124 18010KT</pre><hr>", "KDSM", true),
              "TAF could not be retrieved");
    // A report without any markup after "is:" still ends at the rule.
    EXPECT_EQ(ExtractNoaaReport("The observation is:\nKJFK 061151Z 18005KT 10SM CLR 25/15 A3001\n<HR>", "KJFK", false),
              "KJFK 061151Z 18005KT 10SM CLR 25/15 A3001");
}

TEST(NoaaPage, MissingReportsGiveTheFailureLine) {
    const char* const pages[] = {
        "<HTML><BODY>The observation is:<PRE>EGLL 061150Z 25010KT CAVOK 20/10 Q1020</PRE><HR></BODY></HTML>",  // another station
        "<HTML><BODY><H2>No METAR data for station ZZZZ could be found.</H2><HR></BODY></HTML>",             // not-found form
        "<HTML><BODY>The observation is:<PRE></PRE><HR></BODY></HTML>",                                      // empty report
        "The observation is: EDDF 061150Z without the rule",                                                   // cut page
        "",
        "\x01\x02garbage\xff",
    };
    for (const char* page : pages) {
        // The failure line names the kind that was asked for, METAR or TAF, whatever the page
        // held.
        EXPECT_EQ(ExtractNoaaReport(page, "EDDF", false), "METAR could not be retrieved") << page;
        EXPECT_EQ(ExtractNoaaReport(page, "EDDF", true), "TAF could not be retrieved") << page;
    }
}

TEST(NetworkAnswer, AnyLineEndsAndNoMarkup) {
    const Lines expected = {"EDDF 061150Z 25010KT CAVOK 22/12 Q1013", "EDDM 061150Z 24005KT CAVOK 23/10 Q1014"};
    // The doubled end leaves an empty line, which is dropped, and the spaces around the first
    // report are trimmed.
    for (const char* end : {"\n", "\r", "\r\n"}) {
        const std::string answer = std::string("  EDDF 061150Z 25010KT CAVOK 22/12 Q1013 ") + end + end +
                                   "EDDM 061150Z 24005KT CAVOK 23/10 Q1014" + end;
        EXPECT_EQ(NetworkAnswerLines(answer), expected);
    }
    // A page of only markup gives no lines at all, while the binary cases below give the single
    // failure line.
    EXPECT_TRUE(NetworkAnswerLines("<html>\n<body>Service unavailable</body>\n</html>\n").empty());
    EXPECT_TRUE(NetworkAnswerLines("").empty());
    // No text at all: one clear line instead of the raw bytes.
    const Lines notRetrieved = {"METAR could not be retrieved"};
    // The explicit lengths keep the embedded NUL bytes inside the views; the third answer fails
    // only because of its DEL byte.
    for (std::string_view binary : {std::string_view("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                                    std::string_view("PK\x03\x04\x14\0\x08\0", 8),
                                    std::string_view("EDDF 061150Z\n\x7f\n")})
        EXPECT_EQ(NetworkAnswerLines(binary), notRetrieved);
    // A tab and a byte above 0x7F do not make the answer count as binary, so it still yields one
    // report line.
    EXPECT_EQ(NetworkAnswerLines("EDDF 061150Z 25010KT\tCAVOK \xC4\n").size(), 1u);
}

TEST(Cycles, CurrentCycleAndNames) {
    // Worked example: 10:46 gives cycle 11Z but 10:45 gives 10Z, so the cycle moves to the next
    // hour only after minute 45. 23:50 wraps to 00Z, and stepping one back from it gives 23Z.
    const auto hour = [](int h, int m) { return CurrentCycleHour(DateTime{2026, 12, 9, h, m}); };
    EXPECT_EQ(CycleName(hour(10, 46), 0), "11Z");
    EXPECT_EQ(CycleName(hour(10, 45), 0), "10Z");
    EXPECT_EQ(CycleName(hour(23, 50), 0), "00Z");
    EXPECT_EQ(CycleName(hour(23, 50), 1), "23Z");
    // 0:05 is cycle 00, and stepping back 23 hours wraps around to 01Z.
    EXPECT_EQ(CycleName(hour(0, 5), 23), "01Z");
    // A plain hour is zero-padded to two digits.
    EXPECT_EQ(CycleName(7, 0), "07Z");
}

TEST(Cycles, PatternsMatchPrefixesOfOneToThreeLetters) {
    struct Case {
        const char* record;
        const char* pattern;
        bool match;
    };
    // The pattern holds prefixes between asterisks, and a record matches when it starts with any
    // one of them. "EDDF" as a four-letter entry does not match, which keeps prefixes to one to
    // three letters, and "ALL" matches any record.
    const Case cases[] = {
        {"EDDF 061150Z", "*ED*", true},    {"EGLL 061150Z", "*ED*", false}, {"KJFK 061151Z", "*K*P*", true},
        {"PHNL 061153Z", "*K*P*", true},   {"EDDF 061150Z", "*EDD*", true}, {"EDDF 061150Z", "*EDDF*", false},
        {"LFPG 061130Z", "*ED*LF*", true}, {"XXXX", "*ALL*", true},         {"EDDF", "*E*", true},
    };
    for (const Case& c : cases) EXPECT_EQ(CycleRecordMatches(c.record, c.pattern), c.match) << c.record << " " << c.pattern;
}

TEST(Cycles, NewerCyclesReplaceOlderReportsAndNilReplacesNothing) {
    // With the pattern "*ED*", the EGLL record in the first file is left out.
    TCycleReportCollector collector("*ED*");
    collector.AddCycleFile(
        "2026/12/09 10:20\nEDDF 091020Z 25010KT 9999 FEW030 10/05 Q1013\n\n"
        "2026/12/09 10:20\nEDDM 091020Z 24005KT CAVOK 11/02 Q1014\n\n"
        "2026/12/09 10:20\nEGLL 091020Z 22015KT 9999 BKN012 09/07 Q1008\n\n");
    collector.AddCycleFile(
        "2026/12/09 10:50\r\nEDDF 091050Z 26012KT 9999\r\n   FEW035 11/05 Q1013\r\n\r\n"
        "2026/12/09 10:50\r\nEDDM 091050Z NIL=\r\n\r\n"
        "2026/12/09 10:52\r\nEDDH 091052Z 27008KT 9999 SCT020 08/04 Q1011");  // last record without its blank line
    // The later EDDF replaces the earlier one and moves behind EDDM, while EDDM's NIL report keeps
    // the older EDDM. The indented continuation line is joined to its record with one space, and
    // the last record is kept without its blank line.
    const Lines expected = {"EDDM 091020Z 24005KT CAVOK 11/02 Q1014", "EDDF 091050Z 26012KT 9999 FEW035 11/05 Q1013",
                            "EDDH 091052Z 27008KT 9999 SCT020 08/04 Q1011"};
    EXPECT_EQ(collector.Take(), expected);
    // Take hands over the collected reports and leaves the collector empty.
    EXPECT_EQ(collector.Count(), 0);
}

TEST(WeatherUrls, CodesCheckedAndEncoded) {
    // Valid codes are one to four ASCII letters or digits in either case; empty codes, five
    // characters, spaces, punctuation and non-ASCII bytes are refused.
    for (const char* good : {"EDDF", "ED", "K", "K3R4", "ALL", "eddf"}) EXPECT_TRUE(IsValidStationCode(good)) << good;
    for (const char* bad : {"", "EDDFX", "ED F", "ED&F", "../x", "ED%", "\xe9" "DDF"}) EXPECT_FALSE(IsValidStationCode(bad)) << bad;
    // Reserved characters and the high byte are written as percent signs followed by upper-case
    // hex.
    EXPECT_EQ(EncodeQueryValue("A&B C/\xe9"), "A%26B%20C%2F%E9");
    TWeatherUrls urls = DefaultWeatherUrls();
    std::array<std::string, 5> fromLocators;
    // Only slots 2 and 4 are filled; the other slots stay empty.
    fromLocators[2] = "http://wx.example/metar.php?id=";
    fromLocators[4] = "http://custom.example/metar?id=";
    ApplyNetworkWeatherUrls(urls, fromLocators);
    // Sources 1 and 2 both take the slot 2 locator and append the code unchanged.
    EXPECT_EQ(WeatherPageUrl(urls, 1, "EDDF"), "http://wx.example/metar.php?id=EDDF");
    EXPECT_EQ(WeatherPageUrl(urls, 2, "ED"), "http://wx.example/metar.php?id=ED");
    // Source 4 still has the NOAA address with the cccc query, even though slot 4 was set.
    EXPECT_NE(WeatherPageUrl(urls, 4, "EDDF").find("/cgi-bin/mgetmetar.pl?cccc=EDDF"), std::string::npos);
    // A source number with no URL gives an empty string.
    EXPECT_EQ(WeatherPageUrl(urls, 7, "EDDF"), "");
    // The cycle name becomes a .TXT file under the observations cycles path.
    EXPECT_TRUE(EndsWith(CycleFileUrl(urls, "07Z"), "/pub/data/observations/metar/cycles/07Z.TXT"));
}

}  // namespace
}  // namespace orvalink
