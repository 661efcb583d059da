/*
 * Checks how the network's who-is-online HTML page is parsed into the program's server,
 * controller, pilot and voice-server tables, how its update time is found, and how the loader
 * downloads it. ParseWebPageText takes the page text and a clock reading, fills a WebPageData,
 * reports progress through an optional callback, and returns false for pages it cannot process.
 * The loader test scripts the HTTP answer and the prompt answers. It then checks what the
 * CommitWebPage hook received, the last-session file, and the stamp restored when that file is
 * reloaded.
 */
#include <gtest/gtest.h>

#include "base/TextUtils.h"
#include "data/WhoIsOnline.h"
#include "tests/data/LoadFakes.h"
#include "tests/support/TestPaths.h"

using namespace orvalink;

namespace {

// A page as the network publishes it: four tables, mixed tag case, a
// totals row closing the servers table.
std::string SamplePage(const std::string& update = "Last update: 12/12/2026 13:50:00 UTC") {
    // The update line is a parameter so a test can move the page time. The first pilot row carries
    // 25 cells and the second only two.
    return "<html><body><p>" + update +
           "</p>\n"
           "<h2>SERVERS - Total: 2</h2><table><tr><th>Ident</th><th>Connections</th></tr>\n"
           "<TR><TD>EUROPE-C</TD><td>1.2.3.4</td><td>Paris</td><td>Europe server</td><td>120</td></TR>\n"
           "<tr><td>USA-E</td><td>5.6.7.8</td><td>Ohio</td><td>US east</td><td>80</td></tr>\n"
           "<tr><td>Total</td><td>&nbsp;</td><td></td><td></td><td>200</td></tr></table>\n"
           "<h2>ATC - Total: 1</h2><table><tr><th>Callsign</th><th>Time logged on</th></tr>\n"
           "<tr><td><a href='x'>LFPG_TWR</a></td><td>Jean</td><td>100</td><td>118.70</td><td>3</td>"
           "<td>EUROPE-C</td><td> 01/07/2003 12:30:45 </td><td>x</td></tr></table>\n"
           "<h2>PILOTS - Total: 2</h2><table><tr><th>Callsign</th><th>Time logged on</th></tr>\n"
           "<tr><td>AFR001</td><td>Pierre</td><td>LFPG</td><td>KJFK</td><td>A320</td><td>a</td><td>b</td><td>c</td>"
           "<td>d</td><td>e</td><td>f</td><td>g</td><td>h</td><td>i</td><td>j</td><td>k</td><td>l</td><td>m</td>"
           "<td>n</td><td>o</td><td>p</td><td>q</td><td>r</td><td>s</td><td>too many</td></tr>\n"
           "<tr><td>BAW2</td><td>Paul</td></tr></table>\n"
           "<h2>VOICE SERVERS - Total: 2</h2><table><tr><th>Name</th><th>Location</th></tr>\n"
           "<tr><td>UK</td><td>rw.example</td><td>London</td></tr>\n"
           "<tr><td>Paris</td><td>rw2.example</td><td>Paris</td></tr></table></body></html>";
}

// With this reading, the tests expect the page's 13:50:00 UTC to come out as local stamp 14:50 and
// 15 minutes old.
const ClockReading kNow = FixedClock::At({2026, 12, 12, 14, 5, 0}, -60);

TEST(WhoIsOnline, PageParsesIntoTheProgramsTables) {
    WebPageData d;
    std::vector<std::string> statuses;
    ASSERT_TRUE(ParseWebPageText(SamplePage(), kNow, d, [&](const std::string& s) { statuses.push_back(s); }));
    // Progress is reported table by table, servers first.
    EXPECT_EQ(statuses.front(), " Processing Servers Data...");
    ASSERT_EQ(d.serverCount, 2);  // the totals row is dropped
    // Slot 0 is empty, connections (120) moves ahead of the description, and the row number 1 is
    // appended.
    EXPECT_EQ(d.servers[1], (std::vector<std::string>{"", "EUROPE-C", "1.2.3.4", "Paris", "120", "Europe server", "1"}));
    ASSERT_EQ(d.controllerCount, 1);
    // Controller rows keep their row number in slot 0 and the callsign without its link markup.
    EXPECT_EQ(d.controllers[1][0], "1");
    EXPECT_EQ(d.controllers[1][1], "LFPG_TWR");
    EXPECT_EQ(d.controllers[1][7], "");
    EXPECT_EQ(d.controllers[1][8], "");
    // The logon cell ' 01/07/2003 12:30:45 ' is trimmed and rewritten from day-first to year-first
    // digits: 2003, 07, 01, 12, 30, 45.
    EXPECT_EQ(d.controllers[1][17], "20030701123045");
    ASSERT_EQ(d.pilotCount, 2);
    // Slot 0 plus 22 cells: index 22 holds the 22nd cell "q", and r, s and "too many" are dropped.
    // Index 6 stays empty although the sixth cell is "a".
    EXPECT_EQ(d.pilots[1].size(), 23u);  // cells past the width are dropped
    EXPECT_EQ(d.pilots[1][22], "q");
    EXPECT_EQ(d.pilots[1][6], "");
    // A row with only a callsign and a name is still stored, numbered 2.
    EXPECT_EQ(d.pilots[2][0], "2");
    EXPECT_EQ(d.pilots[2][1], "BAW2");
    // Cells come as name, address, location. Entries hold address, location, name, a zero-based
    // index and an empty last field.
    EXPECT_EQ(d.voiceServers, (std::vector<VoiceServerEntry>{{"rw.example", "London", "UK", "0", ""},
                                                              {"rw2.example", "Paris", "Paris", "1", ""}}));
    EXPECT_TRUE(d.timeFound);
    EXPECT_EQ(d.localStamp, "12/12/2026 14:50");
    EXPECT_EQ(d.ageMinutes, 15);
}

TEST(WhoIsOnline, BrokenPagesAndMisplacedTimes) {
    const std::string page = SamplePage();
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {ReplaceAll(page, "ATC - Total", "Atc - Total"), false},        // headings are case-sensitive
        {ReplaceAll(page, "Connections", "Conns"), false},
        {page.substr(0, page.find("<tr><td>BAW2")) + "<tr><td>BAW2", false},  // row cut off
        {ReplaceAll(ReplaceAll(page, "<td>", "<TD>"), "</td>", "</Td>"), true},
    };
    // Changing a column heading or cutting off a row makes the page fail, while mixed tag case
    // still parses.
    for (const auto& c : cases) {
        WebPageData d;
        EXPECT_EQ(ParseWebPageText(c.text, kNow, d), c.ok);
    }
    // An empty controller table is empty, not the pilots' table.
    const std::size_t atc = page.find("<tr><td><a href");
    // Cuts from the first controller row to that table's end, keeping its heading and header row.
    const std::string noAtc = page.substr(0, atc) + page.substr(page.find("</table>", atc));
    WebPageData d;
    ASSERT_TRUE(ParseWebPageText(noAtc, kNow, d));
    EXPECT_EQ(d.controllerCount, 0);
    // The table keeps its unused slot 0, so its size is the count plus one.
    EXPECT_EQ(d.controllers.size(), 1u);
    EXPECT_EQ(d.pilotCount, 2);

    DateTime t;
    // The label matches regardless of case, and the date is day first: 01/02 is 1 February.
    EXPECT_TRUE(FindWebPageTime("LAST UPDATE: 01/02/2026 03:04:05 UTC", t));
    EXPECT_EQ(t, (DateTime{2026, 2, 1, 3, 4, 5}));
    // Each case fails on a single point: no space before UTC, two spaces, day 41, a sign in the
    // seconds, or text cut off after the date.
    for (const char* bad : {"LAST UPDATE: 01/02/2026 03:04:05UTC", "LAST UPDATE: 01/02/2026 03:04:05  UTC",
                            "LAST UPDATE: 41/02/2026 03:04:05 UTC", "LAST UPDATE: 01/02/2026 03:04:+5 UTC",
                            "LAST UPDATE: 01/02"})
        EXPECT_FALSE(FindWebPageTime(bad, t)) << bad;
}

class WebPageLoad : public loadtest::LoaderFixture {
protected:
    WebPageLoad() : LoaderFixture("web_page_load") {
        // Records how many pilots the committed page had; -1 means nothing was committed.
        loader.Hooks.CommitWebPage = [this](const WebPageData& d) { committed = d.pilotCount; };
    }
    int committed = -1;
};

TEST_F(WebPageLoad, CtrlF10LoadsThePageAndKeepsItsLastSession) {
    http.responses[urls.WhoIsOnlineUrl] = {SamplePage()};
    prompt.answers = {PromptAnswer::Yes, PromptAnswer::Yes};  // download it; keep 15-minute-old data
    // A 10-minute warning limit makes the 15-minute-old page prompt whether to keep it.
    loader.Settings.OutdatedDataWarning = 10;
    loader.State.DataStamp = "01/01/2026 08:00";  // the data on show; the warning names the page's time
    EXPECT_EQ(loader.LoadWhoIsOnlinePage(), LoadOutcome::Loaded);
    // The first prompt asks about the download; the second is the age warning checked below.
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text,
              "The data retrieved from the VATSIM site \"who is online\" web-page\rwere last updated on :\r\r"
              "12/12/2026 14:50 (15 minutes ago)\r\rDo you want to keep them?");
    // Both sample pilots are committed, and network 1 is used both for the tables and for the
    // voice servers.
    EXPECT_EQ(committed, 2);
    EXPECT_EQ(voiceNetwork, 1);
    EXPECT_EQ(loader.State.CurrentNetwork, 1);
    EXPECT_EQ(fills.back(), std::make_pair(1, std::string("S")));
    // The page is saved as network 1's last session, followed by a DateStamp line carrying the
    // page time.
    const std::string session = testsupport::ReadFileBytes(folder + "VATSIM1.tmp");
    EXPECT_NE(session.find("</html>\r\n\r\n![DateStamp]12/12/2026 14:50\r\n"), std::string::npos);

    // The saved page reloads through its last-session file with that stamp.
    loader.State.DataStamp.clear();
    // The stamp is cleared beforehand so the reload shows it is restored from the file.
    committed = -1;
    EXPECT_EQ(loader.LastSessionClick(1), LoadOutcome::Loaded);
    EXPECT_EQ(committed, 2);
    EXPECT_EQ(loader.State.DataStamp, "12/12/2026 14:50");

    // Declining old data, or a page that does not parse, keeps what is shown.
    committed = -1;
    // Yes to downloading, No to keeping the old data.
    prompt.answers = {PromptAnswer::Yes, PromptAnswer::No};
    EXPECT_EQ(loader.LoadWhoIsOnlinePage(), LoadOutcome::NotLoaded);
    http.responses[urls.WhoIsOnlineUrl] = {"<html>maintenance</html>"};
    // One answer is enough, because this page fails to parse before any age prompt.
    prompt.answers = {PromptAnswer::Yes};
    EXPECT_EQ(loader.LoadWhoIsOnlinePage(), LoadOutcome::NotLoaded);
    EXPECT_EQ(prompt.shown.back().text, "The web-page data could not be processed\r\rNew data not loaded");
    // Neither refusal commits anything or rewrites the session file.
    EXPECT_EQ(committed, -1);
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "VATSIM1.tmp"), session);
}

}  // namespace
