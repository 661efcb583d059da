/*
 * Exercises TWeatherRetrieval against a fake HTTP client, a scripted prompt, a fake view and a
 * fixed clock, all built by the fixture. Each test serves canned bodies per URL, runs a request
 * through DownloadWeather, MetarE1KeyPress, RequestCountry or DownloadNoaaCycles, and then checks
 * which URLs were fetched, the report list, the prompts shown and the view's counters. The
 * http.during hook runs inside a transfer, so a test can call Abort mid-run. Cycle tests also
 * write cached files in a scratch folder and age them against the clock.
 */
#include "weather/WeatherRetrieval.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/AuxiliaryUnit.h"
#include "tests/data/LoadFakes.h"
#include "tests/weather/WeatherFakes.h"
#include "weather/WeatherText.h"

namespace orvalink {
namespace {

using loadtest::FakeHttp;
using testsupport::ReadFileBytes;
using testsupport::ScriptedPrompt;
using testsupport::WriteFileBytes;
using weathertest::FakeWeatherView;
using weathertest::SetFileAge;
using Lines = std::vector<std::string>;

// A minimal NOAA-style answer page; the report replaces "%s" inside the PRE block.
const char* const kNoaaPage =
    "<HTML><BODY>\n<FONT>The observation is:</FONT>\n<PRE>\n%s\n</PRE>\n<HR>\n</BODY></HTML>\n";

// Replaces only the first "%s", which the template is known to contain.
std::string NoaaPage(const std::string& report) {
    std::string page = kNoaaPage;
    return page.replace(page.find("%s"), 2, report);
}

class WeatherRetrievalTest : public ::testing::Test {
protected:
    // At this clock the tests expect 19Z to be the current cycle and 18Z the previous one.
    WeatherRetrievalTest()
        : folder(testsupport::MakeScratchFolder("weather_retrieval")),
          clock(FixedClock::At({2026, 12, 9, 19, 20, 0}, -60)), r(http, prompt, view, clock, folder) {
        // Pages 1 to 6 get distinct URLs, so the URL alone shows which page a source used: VATSIM
        // 2, IVAO 3, NOAA METAR 4, TAF 5, short TAF 6. Index 0 stays unset.
        for (int n = 1; n <= 6; ++n) r.Urls.Pages[static_cast<std::size_t>(n)] = "http://wx/" + std::to_string(n) + "?id=";
        r.Urls.CycleDirectory = "http://noaa/cycles/";
    }

    // The path where a cycle file is cached inside the scratch folder.
    std::string CyclePath(const std::string& name) { return folder + CycleFileName(name); }
    // Cycle files are served at the cycle directory plus the name and ".TXT".
    void ServeCycle(const std::string& name, const std::string& body) { http.responses["http://noaa/cycles/" + name + ".TXT"] = {body}; }
    // Counts how many times a URL was asked for.
    int Requests(const std::string& url) const { return static_cast<int>(std::count(http.requests.begin(), http.requests.end(), url)); }

    std::string folder;
    FakeHttp http;
    ScriptedPrompt prompt;
    FakeWeatherView view;
    FixedClock clock;
    // Declared last because members are built in declaration order, so r's references to http,
    // prompt, view, clock and folder point at members that are already constructed.
    TWeatherRetrieval r;
};

TEST_F(WeatherRetrievalTest, EachSourceFillsTheReportList) {
    // The VATSIM body separates reports with '\r'; the trailing '\r' adds no empty report.
    http.responses["http://wx/2?id=ED"] = {"EDDF 091850Z 25010KT CAVOK 10/05 Q1013\rEDDM 091850Z 24005KT CAVOK 11/02 Q1014\r"};
    http.responses["http://wx/4?id=EGLL"] = {NoaaPage("EGLL 091850Z 22015KT 9999 BKN012 09/07 Q1008")};
    http.responses["http://wx/5?id=LFMN"] = {NoaaPage("LFMN 091700Z 0918/1024 VRB03KT CAVOK\nBECMG 1008/1010 20010KT")};
    // The short-TAF page carries EGLL's report although EDDF was asked for, so the list shows the
    // failure line instead.
    http.responses["http://wx/6?id=EDDF"] = {NoaaPage("EGLL 091700Z 0918/1003 VRB03KT CAVOK")};
    const struct {
        int source;
        const char* code;
        Lines lines;
    } cases[] = {
        {kSourceVatsim, "ed", {"EDDF 091850Z 25010KT CAVOK 10/05 Q1013", "EDDM 091850Z 24005KT CAVOK 11/02 Q1014"}},
        {kSourceNoaaMetar, "EGLL", {"EGLL 091850Z 22015KT 9999 BKN012 09/07 Q1008"}},
        {kSourceNoaaTaf, "LFMN", {"LFMN 091700Z 0918/1024 VRB03KT CAVOK", "BECMG 1008/1010 20010KT"}},
        {kSourceNoaaShortTaf, "EDDF", {"TAF could not be retrieved"}},  // the page of another station
    };
    for (const auto& c : cases) {
        // The list is reset for each case, since every download refills it.
        r.State.ReportList.clear();
        r.State.ReportSource = c.source;
        EXPECT_TRUE(r.DownloadWeather(c.code, 2));
        EXPECT_EQ(r.State.ReportList, c.lines) << c.code;
        EXPECT_EQ(view.weatherStatus.back(), "Done");
        EXPECT_EQ(view.activity, 0);
    }
    const auto shown = [&](const char* text) {
        return std::count(view.weatherStatus.begin(), view.weatherStatus.end(), std::string(text));
    };
    // One VATSIM request and three NOAA ones (METAR, TAF, short TAF) each showed their connect
    // status once.
    EXPECT_EQ(shown(" Connecting to VATSIM server (ESC to abort)..."), 1);
    EXPECT_EQ(shown(" Connecting to NOAA server (ESC to abort)..."), 3);
    EXPECT_EQ(view.weatherBegins, view.weatherEnds);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(WeatherRetrievalTest, AirportPageRequestAndTransferErrors) {
    http.responses["http://wx/4?id=EDDF"] = {NoaaPage("EDDF 091850Z 25010KT CAVOK 10/05 Q1013")};
    // Target 1 sends the reports to the airport panel and main-window status instead of the
    // weather window's status. The third argument 4 makes it use the NOAA METAR page.
    EXPECT_TRUE(r.DownloadWeather("eddf", 1, 4));  // a custom network asks NOAA
    EXPECT_EQ(view.airportReports, Lines{"EDDF 091850Z 25010KT CAVOK 10/05 Q1013"});
    EXPECT_EQ(view.mainPanels.front(), " Downloading weather information for EDDF (ESC to abort)...");
    EXPECT_EQ(view.mainPanel, " shown");
    EXPECT_EQ(view.networkBegins, 1);
    EXPECT_EQ(view.networkEnds, 1);
    EXPECT_TRUE(view.weatherStatus.empty());

    // A failed transfer: the reason, and the request goes on.
    r.State.ReportSource = kSourceIvao;
    // The fake answer is an empty body with status 503. Its reason text leads the prompt, followed
    // by "\r\r" and the fixed failure text.
    http.responses["http://wx/3?id=EGLL"] = {"", 503, "Service Unavailable"};
    EXPECT_TRUE(r.DownloadWeather("EGLL", 2));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Service Unavailable\r\rMETAR data could not be retrieved");
    EXPECT_TRUE(r.State.ReportList.empty());
    EXPECT_TRUE(r.State.FailureShown);  // the list keeps quiet about the empty result
}

TEST_F(WeatherRetrievalTest, AbortDuringAListSkipsTheRest) {
    r.State.ReportSource = kSourceIvao;
    http.responses["http://wx/3?id=EDDF"] = {"EDDF 091850Z 25010KT CAVOK 10/05 Q1013\n"};
    http.responses["http://wx/3?id=EGLL"] = {"EGLL 091850Z 22015KT 9999 BKN012 09/07 Q1008\n"};
    http.responses["http://wx/3?id=LFPG"] = {"LFPG 091830Z 20010KT CAVOK 12/06 Q1016\n"};
    // Aborting while the second of three codes transfers: Abort returns its own message.
    http.during = [&](const std::string& url) {
        if (url == "http://wx/3?id=EGLL") {
            EXPECT_EQ(r.Abort(), "METAR retrieval aborted");
        }
    };
    const TRequestOutcome out = r.MetarE1KeyPress("EDDF/EGLL/LFPG", "", {});
    EXPECT_TRUE(out.Fetched);
    // LFPG is never asked for, and EDDF's already-fetched report is not kept.
    EXPECT_EQ(http.requests, (Lines{"http://wx/3?id=EDDF", "http://wx/3?id=EGLL"}));
    EXPECT_TRUE(r.State.ReportList.empty());
    EXPECT_TRUE(prompt.shown.empty());  // the abort command shows its own message

    // Refusals fetch nothing.
    http.requests.clear();
    r.State.ReportSource = kSourceNoaaTaf;
    // Both refusals happen before any request, and each shows exactly one prompt.
    EXPECT_FALSE(r.MetarE1KeyPress("EDDF/EGLL", "", {}).Fetched);
    r.State.ReportSource = kSourceVatsim;
    EXPECT_FALSE(r.MetarE1KeyPress("ED&id=X", "", {}).Fetched);
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(prompt.shown.size(), 2u);
}

// Another transfer runs on the client (a network load): every kind of
// weather request is refused with the client's reason, once, before it
// marks an activity, locks a control or asks for anything.
TEST_F(WeatherRetrievalTest, RequestsWhileTheClientIsBusyAreRefusedUntouched) {
    // The client reports itself busy, and activity already holds the load's mark.
    http.busy = true;
    view.activity = 1;  // the load's
    r.State.ReportSource = kSourceVatsim;
    const std::string refused = "HTTP component is busy\r\rMETAR data could not be retrieved";
    const struct {
        const char* name;
        std::function<void()> request;
        std::string message;
    } cases[] = {
        {"window, three codes", [&] { EXPECT_FALSE(r.MetarE1KeyPress("EDDF/EGLL/LFPG", "", {}).Fetched); }, refused},
        {"airport page", [&] { EXPECT_TRUE(r.DownloadWeather("EDDF", 1, 2)); }, refused},
        {"weather window", [&] { EXPECT_TRUE(r.DownloadWeather("EDDF", 2)); }, refused},
        {"country", [&] { r.RequestCountry("Germany", {"EDDF", "ETNL"}); }, refused},
        {"cycle files", [&] { r.DownloadNoaaCycles("ED"); }, "HTTP component is busy\r\rNOAA METAR cycle 19Z could not be retrieved"},
    };
    for (const auto& c : cases) {
        // Reset per case, so each request is shown to raise exactly one message and set
        // FailureShown by itself.
        prompt.shown.clear();
        r.State.FailureShown = false;
        c.request();
        ASSERT_EQ(prompt.shown.size(), 1u) << c.name;
        EXPECT_EQ(prompt.shown[0].text, c.message) << c.name;
        EXPECT_TRUE(r.State.FailureShown) << c.name;  // no "No stations found" after it
    }
    // Across all five refusals nothing was fetched, and the view's activity, tray, begin/end
    // counters and status lines stayed untouched.
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(view.activity, 1);
    EXPECT_EQ(view.trayCalls, 0);
    EXPECT_EQ(view.networkBegins + view.networkEnds + view.weatherBegins + view.weatherEnds, 0);
    EXPECT_TRUE(view.weatherStatus.empty());
    EXPECT_TRUE(view.mainPanels.empty());
}

TEST_F(WeatherRetrievalTest, CountryRequestAsksEachPrefixOnce) {
    r.State.ReportSource = kSourceVatsim;
    http.responses["http://wx/2?id=ET"] = {"ETNL 091850Z 25010KT CAVOK 10/05 Q1013\n"};
    http.responses["http://wx/2?id=ED"] = {"EDDM 091850Z 24005KT CAVOK 11/02 Q1014\nEDDF 091850Z 25010KT CAVOK 10/05 Q1013\n"};
    // Prefixes are asked in first-seen order: the second ET and EDX cause no request of their own.
    r.RequestCountry("Germany", {"ET", "ED", "ET", "EDX"});
    EXPECT_EQ(http.requests, (Lines{"http://wx/2?id=ET", "http://wx/2?id=ED"}));
    // Both answers are merged into one sorted list.
    EXPECT_EQ(r.State.ReportList.front().substr(0, 4), "EDDF");  // sorted
    http.requests.clear();
    // With no prefixes given, USA still asks K. The abort during that transfer leaves it as the
    // only request.
    http.during = [&](const std::string&) { r.Abort(); };
    r.RequestCountry("USA", {});
    EXPECT_EQ(http.requests, Lines{"http://wx/2?id=K"});
}

// Cycle files hold a stamp line, a report and a blank line per station. 18Z uses "\n" line ends
// and 19Z uses "\r\n". In 19Z, EDDM's report is NIL, so the merged list keeps EDDM's 18Z report.
const char* const kCycle18 =
    "2026/12/09 17:50\nEDDF 091750Z 25010KT 9999 FEW030 10/05 Q1013\n\n"
    "2026/12/09 17:50\nEDDM 091750Z 24005KT CAVOK 11/02 Q1014\n\n"
    "2026/12/09 17:50\nEGLL 091750Z 22015KT 9999 BKN012 09/07 Q1008\n\n";
const char* const kCycle19 =
    "2026/12/09 18:50\r\nEDDF 091850Z 26012KT 9999 FEW035 11/05 Q1013\r\n\r\n"
    "2026/12/09 18:50\r\nEDDM 091850Z NIL=\r\n\r\n";

// A request's run of downloads is one activity for what waits on it: the
// window's lock, which keeps the main window's loads and reloads waiting,
// stays on from its question to its last download and comes off once; each
// download still marks its own transfer.
TEST_F(WeatherRetrievalTest, ARunHoldsTheLockFromItsQuestionToItsLastDownload) {
    // Each code answers a report for "<code>XX", so every transfer has a body.
    for (const char* code : {"EDDF", "EGLL", "ED", "ET"})
        http.responses[std::string("http://wx/3?id=") + code] = {std::string(code) + "XX 091850Z 25010KT CAVOK 10/05 Q1013\n"};
    ServeCycle("18Z", kCycle18);
    ServeCycle("19Z", kCycle19);
    const struct {
        const char* name;
        std::function<void()> run;
        int downloads;
    } runs[] = {
        {"codes", [&] { r.State.ReportSource = kSourceIvao; r.MetarE1KeyPress("EDDF/EGLL", "", {}); }, 2},
        {"country", [&] { r.State.ReportSource = kSourceIvao; r.RequestCountry("Germany", {"ED", "ET"}); }, 2},
        {"cycle files", [&] {
             // An earlier cycle's file: the new cycle's question comes first.
             WriteFileBytes(CyclePath("18Z"), kCycle18);
             // Thirty minutes before 19:20 is 18:50, so the 18Z file predates the 19Z cycle and
             // triggers the new-cycle question.
             SetFileAge(CyclePath("18Z"), clock, 30);
             r.State.ReportSource = kSourceNoaaMetar;
             r.MetarE1KeyPress("ED", "", {});
         }, 2},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        http.requests.clear();
        prompt.shown.clear();
        // Unlocks are reset per run, so each run must release the window's lock exactly once.
        view.unlocks = 0;
        int transfers = 0;
        http.during = [&](const std::string&) {
            // Every transfer must run with the view's activity at the value the transfer marks.
            EXPECT_EQ(view.activity, 4);
            ++transfers;
        };
        prompt.whileOpen = [&](const ScriptedPrompt::Shown&) {
            EXPECT_GT(view.lockDepth, 0);
            EXPECT_EQ(view.activity, 0);  // no transfer runs while it asks
        };
        run.run();
        EXPECT_EQ(transfers, run.downloads);
        EXPECT_EQ(view.lockDepth, 0);
        EXPECT_EQ(view.unlocks, 1);
        EXPECT_EQ(view.activity, 0);
    }
    // Only the cycle run asks anything, and it asks once.
    EXPECT_EQ(prompt.shown.size(), 1u);  // the cycle question
}

TEST_F(WeatherRetrievalTest, CycleFilesOldestFirstNewerReportsWin) {
    ServeCycle("18Z", kCycle18);
    ServeCycle("19Z", kCycle19);
    r.State.ReportSource = kSourceNoaaMetar;
    // No cached files exist, so both cycles are fetched oldest first. 19Z's EDDF replaces 18Z's,
    // 19Z's NIL EDDM loses to 18Z's, and EGLL does not match "*ED*".
    const TRequestOutcome out = r.MetarE1KeyPress("ed", "", {});
    ASSERT_EQ(out.Request.CyclePattern, "*ED*");
    EXPECT_EQ(http.requests, (Lines{"http://noaa/cycles/18Z.TXT", "http://noaa/cycles/19Z.TXT"}));
    EXPECT_EQ(r.State.ReportList, (Lines{"EDDF 091850Z 26012KT 9999 FEW035 11/05 Q1013", "EDDM 091750Z 24005KT CAVOK 11/02 Q1014"}));
    EXPECT_TRUE(prompt.shown.empty());  // nothing to ask about: no file existed
    // The files stay, with their line ends repaired.
    EXPECT_NE(ReadFileBytes(CyclePath("18Z")).find("Q1013\r\n\r\n"), std::string::npos);

    // Five minutes later the files are used as they are.
    SetFileAge(CyclePath("18Z"), clock, 5);
    SetFileAge(CyclePath("19Z"), clock, 5);
    http.requests.clear();
    r.State.ReportList.clear();
    // Files five minutes old are read from disk without fetching, and "*EG*" selects EGLL from the
    // 18Z file.
    r.DownloadNoaaCycles("*EG*");
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(r.State.ReportList, Lines{"EGLL 091750Z 22015KT 9999 BKN012 09/07 Q1008"});
}

TEST_F(WeatherRetrievalTest, OutdatedCurrentCycleAsksAndTheAnswerHolds) {
    WriteFileBytes(CyclePath("18Z"), kCycle18);
    WriteFileBytes(CyclePath("19Z"), kCycle19);
    // The 19Z file, 40 minutes old at 19:20, was written at 18:40, before its cycle began. The
    // answer No keeps both files as they are.
    SetFileAge(CyclePath("18Z"), clock, 50);
    SetFileAge(CyclePath("19Z"), clock, 40);
    ServeCycle("19Z", kCycle19);
    prompt.answers = {PromptAnswer::No};
    r.DownloadNoaaCycles("*ALL*");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "The currently loaded metar cycle file (19Z) is 40 minutes old\r\rDo you want to reload it?");
    EXPECT_EQ(prompt.shown[0].helpContext, 8);  // its Help button opens the weather window's topic
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(r.State.ReportList.size(), 3u);  // EDDM and EGLL of 18Z, EDDF of 19Z

    // Without confirmation an outdated file is fetched again.
    r.Cycles.Confirm = 0;
    r.DownloadNoaaCycles("*ALL*");
    EXPECT_EQ(http.requests, Lines{"http://noaa/cycles/19Z.TXT"});
}

TEST_F(WeatherRetrievalTest, NewCycleQuestionAndFilesOfAnEarlierDay) {
    WriteFileBytes(CyclePath("18Z"), kCycle18);
    SetFileAge(CyclePath("18Z"), clock, 30);
    ServeCycle("18Z", kCycle18);
    ServeCycle("19Z", kCycle19);
    // Answering Yes fetches the previous cycle and then the current one.
    prompt.answers = {PromptAnswer::Yes};
    r.DownloadNoaaCycles("*ED*");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text,
              "A new NOAA metar cycle file (19Z) is in effect now.\r\rDo you want download it and also update the last (18Z) one?");
    EXPECT_EQ(prompt.shown[0].helpContext, 8);
    EXPECT_EQ(http.requests, (Lines{"http://noaa/cycles/18Z.TXT", "http://noaa/cycles/19Z.TXT"}));

    // A previous cycle's file left from the day before is not used.
    SetFileAge(CyclePath("18Z"), clock, 24 * 60 + 50);
    SetFileAge(CyclePath("19Z"), clock, 3);
    http.requests.clear();
    r.DownloadNoaaCycles("*ED*");
    EXPECT_EQ(http.requests, Lines{"http://noaa/cycles/18Z.TXT"});

    // With no previous cycles there is nothing to ask about.
    DeleteFileAt(CyclePath("19Z"));
    // With 19Z deleted and no previous cycles, only 19Z is fetched.
    r.Cycles.Cycles = 0;
    http.requests.clear();
    prompt.shown.clear();
    r.DownloadNoaaCycles("*ED*");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(http.requests, Lines{"http://noaa/cycles/19Z.TXT"});
}

TEST_F(WeatherRetrievalTest, FailedAbortedAndGarbageCycles) {
    // An HTML error page instead of cycle data is rejected. Its file is removed, and the 19Z fetch
    // still runs and supplies EDDF.
    ServeCycle("18Z", "<html><body>Proxy error</body></html>");
    ServeCycle("19Z", kCycle19);
    r.DownloadNoaaCycles("*ED*");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "The answer holds no METAR cycle data\r\rNOAA METAR cycle 18Z could not be retrieved");
    EXPECT_TRUE(r.State.FailureShown);
    EXPECT_FALSE(FileExists(CyclePath("18Z")));
    EXPECT_EQ(r.State.ReportList, Lines{"EDDF 091850Z 26012KT 9999 FEW035 11/05 Q1013"});

    // An abort ends the run at once: the file goes, nothing more is fetched.
    DeleteFileAt(CyclePath("19Z"));
    http.requests.clear();
    r.State.ReportList.clear();
    // Aborting inside the first transfer.
    http.during = [&](const std::string&) { r.Abort(); };
    r.DownloadNoaaCycles("*ED*");
    EXPECT_EQ(http.requests, Lines{"http://noaa/cycles/18Z.TXT"});
    EXPECT_FALSE(FileExists(CyclePath("18Z")));
    EXPECT_TRUE(r.State.ReportList.empty());
    // After the abort, activity is cleared and every weather begin is matched by an end.
    EXPECT_EQ(view.activity, 0);
    EXPECT_EQ(view.weatherBegins, view.weatherEnds);
}

}  // namespace
}  // namespace orvalink
