/*
 * Drives the loader's button-click path against the fakes of LoadFakes.h. Each test serves locator
 * and data files through the HTTP fake, scripts picks through random.values and dialog answers
 * through view.answers, clicks a network, then checks the requests in order, the recorded parse
 * and fill calls, the prompts, the files in the fixture's folder and the URL tables in urls.
 * Aborts, nested clicks and closing are triggered from http.during, which the fake calls with the
 * URL being fetched. The last test covers the pure helpers for Content-Length, transfer-progress
 * text and age text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/data/LoadFakes.h"
#include "tests/support/TestPaths.h"

using namespace orvalink;
using namespace loadtest;
using testsupport::ReadFileBytes;

namespace {

using LoadDriverTest = LoaderFixture;

// A first click on network 3 has no servers yet, so it fetches the locator (its URL with
// "/status.txt" appended), then one voice list and one data server. A second click reuses the
// stored servers and skips the locator.
TEST_F(LoadDriverTest, FullLoadFindsServersFetchesVoiceAndDataAndKeepsCopies) {
    ServeLocator("http://loc.example/whazzup",
                 "url0=http://d1.example/w.txt\r\nurl0=http://d2.example/w.txt\r\n"
                 "url1=http://v1.example/rw.txt\r\nurl1=http://v2.example/rw.txt\r\n");
    // The expected entries at 255 show that the line after !END is still read, that spaces around
    // ':' are dropped, that the third field is cut at '-' and keeps the space before it, and that
    // the UTF-8 'ü' becomes the single byte \xFC.
    http.responses["http://v2.example/rw.txt"] = {
        "; list\r\n!GENERAL\r\n!VOICE SERVERS\r\nrw.example:Z\xC3\xBCrich:Europe - Roger Wilco:1:R\r\n!END\r\n"
        "ts.example : Ohio : US TS : 0 : T\r\n"};
    ServeData("http://d2.example/w.txt");
    loader.State.AutosaveEnabled = true;
    loader.State.AutosaveCounter = 7;
    loader.Settings.AutosavePath = folder;
    // The picks are consumed in order. The first value chooses the voice list (1 is the second of
    // two) and the second chooses the data server (1 is the second url0).
    random.values = {1, 1};  // second voice list, second data server

    EXPECT_EQ(loader.VATSIMButtonClick(3), LoadOutcome::Loaded);
    EXPECT_EQ(http.requests, (std::vector<std::string>{"http://loc.example/whazzup/status.txt",
                                                        "http://v2.example/rw.txt", "http://d2.example/w.txt"}));
    // Each download with the size limit of its kind.
    EXPECT_EQ(http.limits, (std::vector<std::int64_t>{kMaxLocatorFileBytes, kMaxVoiceListBytes, kMaxStatusDataBytes}));
    EXPECT_EQ(voiceNetwork, 3);
    EXPECT_EQ(voice, (std::vector<VoiceServerEntry>{{"rw.example", "Z\xFCrich", "Europe ", "1", "R"},
                                                     {"ts.example", "Ohio", "US TS", "0", "T"}}));
    ASSERT_EQ(parses.size(), 1u);
    // The second value is the one-based number of the data server used: d2 is server 2 here, and
    // c.example is server 3 at 428.
    EXPECT_EQ(parses[0], std::make_pair(1, 2));
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0], std::make_pair(1, std::string("S")));
    EXPECT_EQ(loader.State.CurrentNetwork, 3);
    EXPECT_FALSE(loader.State.NoDataShownYet);
    EXPECT_EQ(view.activity, 0);
    // After the load, no busy state is left on the view: activity is back to 0 and every begin has
    // its end.
    EXPECT_EQ(view.begins, view.ends);

    // The session copy is the status data with a ![DateStamp] line in front. It goes both to the
    // working file ivao.tmp and to the autosave, whose name comes from the counter 7
    // ("auto0007.iva"). The counter then steps to 8.
    const std::string session = "![DateStamp]12/12/2026 15:00\r\n" + std::string(kStatus);
    EXPECT_EQ(ReadFileBytes(folder + "ivao.tmp"), session);
    EXPECT_EQ(ReadFileBytes(folder + "auto0007.iva"), session);
    EXPECT_EQ(loader.State.AutosaveCounter, 8);
    // ivao.loc keeps the raw locator text, all url0 lines included. The cached-locator tests read
    // this file back.
    EXPECT_NE(ReadFileBytes(folder + "ivao.loc").find("url0=http://d1.example/w.txt\r\n"), std::string::npos);
    EXPECT_NE(std::find(view.panelHistory.begin(), view.panelHistory.end(),
                        " Connecting to d2.example (ESC to abort)..."),
              view.panelHistory.end());

    // The second load knows the servers: no locator, a new voice list for IVAO.
    http.responses["http://v1.example/rw.txt"] = http.responses["http://v2.example/rw.txt"];
    ServeData("http://d1.example/w.txt");
    http.requests.clear();
    // The second click asks for neither the locator nor any other file. Only the voice list and
    // the data are fetched, from the v1 and d1 addresses served just above.
    EXPECT_EQ(loader.VATSIMButtonClick(0), LoadOutcome::Loaded);
    EXPECT_FALSE(Requested("http://loc.example/whazzup/status.txt"));
    EXPECT_EQ(http.requests.size(), 2u);
}

// A voice list that cannot be had leaves the list as it was, and the warning
// says so: empty only when none was loaded before.
TEST_F(LoadDriverTest, AFailedVoiceListSaysWhatTheDropDownListKeeps) {
    ServeLocator("http://loc.example/whazzup", "url0=http://d1.example/w.txt\r\nurl1=http://v1.example/rw.txt\r\n");
    ServeData("http://d1.example/w.txt");
    // Four zero picks, so each of the two loads in the loop finds its voice and server choices.
    random.values = {0, 0, 0, 0};
    for (const int count : {0, 12}) {
        // The hook reports how many voice servers are already held. Its count alone decides the
        // second sentence of the warning.
        loader.Hooks.VoiceServerCount = [count](int) { return count; };
        prompt.shown.clear();
        voice.clear();
        EXPECT_EQ(loader.VATSIMButtonClick(3), LoadOutcome::Loaded);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text,
                  "Not Found\r\rAddresses of IVAO RW voice servers could not be retrieved\r\r" +
                      std::string(count == 0 ? "The RW drop-down list will be empty"
                                             : "The RW drop-down list keeps the servers loaded before"));
        // The voice list is never served, so the recorded voice entries are not replaced in either
        // round.
        EXPECT_TRUE(voice.empty());
    }
}

// Network 4 writes a session file named after its network, with an extra ![Network] line.
TEST_F(LoadDriverTest, CustomNetworkWritesItsNameAndDataStampFromTheClock) {
    ServeLocator("http://nvas.example/whazzup", "url0=http://n.example/w\r\n");
    ServeData("http://n.example/w");
    // A parse result of 0 means data without a time. The stamp then comes from the clock: five
    // minutes later than the first test's stamp. The fill receives "D" instead of "S".
    parseResults = {0};  // the data carry no time
    EXPECT_EQ(loader.VATSIMButtonClick(4), LoadOutcome::Loaded);
    EXPECT_EQ(fills.at(0).second, "D");
    EXPECT_EQ(loader.State.DataStamp, "12/12/2026 15:05");
    EXPECT_EQ(ReadFileBytes(folder + "NVAS.tmp"),
              "![DateStamp]12/12/2026 15:05\r\n![Network]NVAS\r\n" + std::string(kStatus));
}

TEST_F(LoadDriverTest, RedirectIsFollowedOnceAndFallsBackWhenTheNewAddressFails) {
    ServeLocator("http://loc.example/data",
                 "msg0=moving\r\nmoveto0=http://new.example/data\r\nurl0=http://old.example/w\r\n");
    // The new address also carries a moveto0, which is not followed: one move per run. Its url0 is
    // used instead.
    ServeLocator("http://new.example/data", "moveto0=http://third.example/\r\nurl0=http://new.example/w\r\n");
    ServeData("http://new.example/w");
    EXPECT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    EXPECT_EQ(http.requests, (std::vector<std::string>{"http://loc.example/data/status.txt",
                                                        "http://new.example/data/status.txt", "http://new.example/w"}));
    EXPECT_EQ(urls.NewLocatorUrls[2], "http://new.example/data");
    EXPECT_NE(std::find(view.panelHistory.begin(), view.panelHistory.end(),
                        " Connecting to new.example (ESC to abort)...(NEW URL)"),
              view.panelHistory.end());
    // The msg0 prompt is shown once, from the first locator only.
    ASSERT_EQ(prompt.shown.size(), 1u);  // the message came before the move
    EXPECT_EQ(prompt.shown[0].text, "A message from the VATSIM network administrators :\r\rmoving");

    // Next run of the locator: the new address is down, the old one is used silently.
    urls.DataServerCount[2] = 0;
    // With the new address no longer served, the old address is used without a prompt.
    // UseNewLocator is cleared, and the panel notes the reversion.
    http.responses.erase("http://new.example/data/status.txt");
    ServeData("http://old.example/w");
    http.requests.clear();
    prompt.shown.clear();
    EXPECT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_FALSE(urls.UseNewLocator[2]);
    EXPECT_EQ(http.requests.back(), "http://old.example/w");
    EXPECT_NE(std::find(view.panelHistory.begin(), view.panelHistory.end(),
                        " Connecting to loc.example (ESC to abort)...(REVERTING TO OLD URL)"),
              view.panelHistory.end());
}

TEST_F(LoadDriverTest, LocatorFailuresAndCachedCopy) {
    // No server at all: the warning with the reason, nothing loaded.
    EXPECT_EQ(loader.VATSIMButtonClick(3), LoadOutcome::Aborted);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text.rfind("Not Found\r\rList of available servers cannot be retrieved", 0), 0u);
    EXPECT_EQ(loader.State.CurrentNetwork, 0);
    EXPECT_EQ(view.panels[0], " Previous status");

    // A file without url0= lines.
    ServeLocator("http://loc.example/whazzup", "metar0=x\r\n");
    prompt.shown.clear();
    loader.VATSIMButtonClick(3);
    ASSERT_EQ(prompt.shown.size(), 1u);
    // A locator with no url0 lines gives a different prompt, which starts with a lowercase
    // "found".
    EXPECT_EQ(prompt.shown[0].text.rfind("Not found\r\r", 0), 0u);

    // Shift without a cached copy, then with one.
    prompt.shown.clear();
    // Mouse-down with true asks the next click to use the cached locator. Without ivao.loc the
    // load is refused and the request is reset.
    loader.VATSIMButtonMouseDown(true);
    loader.VATSIMButtonClick(3);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "No locally cached locator file exists\rData not loaded");
    EXPECT_FALSE(loader.State.UseCachedLocator);

    testsupport::WriteFileBytes(folder + "ivao.loc", "url0=http://cached.example/w\r\n");
    ServeData("http://cached.example/w");
    http.requests.clear();
    loader.VATSIMButtonMouseDown(true);
    EXPECT_EQ(loader.VATSIMButtonClick(3), LoadOutcome::Loaded);
    // With a cached copy, only the data address it names is requested; the locator is never
    // fetched.
    EXPECT_EQ(http.requests, std::vector<std::string>{"http://cached.example/w"});
}

// A program folder that cannot be written in: the cached copy is still read.
TEST_F(LoadDriverTest, CachedLocatorNeedsNoWritableFolder) {
    testsupport::WriteFileBytes(folder + "ivao.loc", "url0=http://cached.example/w\r\n");
    // A folder named orvalink.tmp keeps a file of that name from being created. Reading the cached
    // copy must still succeed.
    ASSERT_TRUE(std::filesystem::create_directory(folder + "orvalink.tmp"));  // no working file can be written
    loader.State.CurrentNetwork = 3;
    loader.VATSIMButtonMouseDown(true);
    EXPECT_EQ(loader.DownloadLocatorFile(urls.LocatorUrls[3]), 0);
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(urls.DataServerCount[3], 1);
    // Server slots are one-based: slot 1 holds the first url0 line.
    EXPECT_EQ(urls.DataServerUrls[3][1], "http://cached.example/w");
}

TEST_F(LoadDriverTest, ExcludedServersAreSkippedUntilAllAreExcluded) {
    ServeLocator("http://loc.example/data", "url0=http://a.example/w\r\nurl0=http://b.example/w\r\n");
    ServeData("http://a.example/w");
    ServeData("http://b.example/w");
    loader.VATSIMButtonClick(2);
    // With server 1 excluded, both picks 0 and 1 land on b, the only server left.
    urls.DataServerExcluded[2][1] = true;
    for (int pick : {0, 1}) {
        random.values = {pick};
        http.requests.clear();
        loader.VATSIMButtonClick(2);
        EXPECT_EQ(http.requests, std::vector<std::string>{"http://b.example/w"});
    }
    // Once every server is excluded, all the flags are cleared and the pick 0 chooses a again.
    urls.DataServerExcluded[2][2] = true;
    random.values = {0};
    http.requests.clear();
    loader.VATSIMButtonClick(2);
    EXPECT_EQ(http.requests, std::vector<std::string>{"http://a.example/w"});
    EXPECT_FALSE(urls.DataServerExcluded[2][1]);
    EXPECT_FALSE(urls.DataServerExcluded[2][2]);
}

TEST_F(LoadDriverTest, FailedServerIsRetriedOnTheChosenOne) {
    ServeLocator("http://loc.example/data",
                 "url0=http://a.example/w\r\nurl0=http://b.example/w\r\nurl0=http://c.example/w\r\n");
    // Server a answers 503. Its reason text is shown quoted in label3.
    http.responses["http://a.example/w"] = {"", 503, "Service Unavailable"};
    ServeData("http://c.example/w");
    random.values = {0, 0};  // server 1, then preselect the first other server
    // Answer {1, 1} means the first option, with index 1 in the list of other servers. That list
    // holds b and c, so the answer picks c, server 3.
    view.answers = {{1, 1}};   // "Try a different server:", second entry of the list (server 3)
    EXPECT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    ASSERT_EQ(view.questions.size(), 1u);
    const ServerErrorQuestion& q = view.questions[0];
    EXPECT_EQ(q.label1, "The following error has occured while retreiving data from");
    EXPECT_EQ(q.label2, "a.example server :");
    EXPECT_EQ(q.label3, "\"Service Unavailable\"");
    EXPECT_EQ(q.options, (std::vector<std::string>{"Try a different server:",
                                                    "Retrieve data from the VATSIM site \"who is online\" web-page",
                                                    "Do not load any data"}));
    EXPECT_EQ(q.serverHosts, (std::vector<std::string>{"b.example", "c.example"}));
    EXPECT_EQ(q.preselectedServer, 0);
    ASSERT_EQ(parses.size(), 1u);
    EXPECT_EQ(parses[0].second, 3);
    EXPECT_EQ(http.requests.back(), "http://c.example/w");
}

TEST_F(LoadDriverTest, ServerErrorQuestionAndAnswers) {
    loader.State.CurrentNetwork = 3;
    urls.DataServerCount[3] = 1;
    urls.DataServerUrls[3][1] = "http://only.example/w";
    // One server on IVAO: no dialog, just the error.
    EXPECT_EQ(loader.AskServerErrorChoice(1, "Connection refused", ""), 2);
    EXPECT_TRUE(view.questions.empty());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text,
              "The following error has occured while retreiving data from\ronly.example server : "
              "\"Connection refused\"\r\rNo data are loaded");

    loader.State.CurrentNetwork = 2;
    urls.DataServerCount[2] = 2;
    urls.DataServerUrls[2][1] = "http://a.example/w";
    urls.DataServerUrls[2][2] = "http://b.example/w";
    // The warning dates the data it is about, not the data on show.
    loader.State.DataStamp = "01/01/2026 08:00";
    const struct {
        const char* message;
        const char* label3;
        std::size_t options;
    } cases[] = {
        {"#75", "12/12/2026 13:00 (1 hours and 15 minutes ago)", 4},
        {"#59", "12/12/2026 13:00 (59 minutes ago)", 4},
        {"No data found", "\"No data found\"", 3},
    };
    for (const auto& c : cases) {
        const ServerErrorQuestion q = loader.BuildServerErrorQuestion(1, c.message, "12/12/2026 13:00");
        EXPECT_EQ(q.label3, c.label3);
        EXPECT_EQ(q.options.size(), c.options) << c.message;
        EXPECT_EQ(q.optionValues.back(), 2);
    }
    const ServerErrorQuestion outdated = loader.BuildServerErrorQuestion(1, "#75", "12/12/2026 13:00");
    EXPECT_EQ(outdated.label1, "The data retrieved from a.example server");
    EXPECT_EQ(outdated.options[2], "Display these outdated data anyway");
    // optionValues maps each option, in the order shown, to the value returned for it.
    EXPECT_EQ(outdated.optionValues, (std::vector<int>{3, 1, 0, 2}));
    // An unknown server number gives an empty host, not a stray read.
    EXPECT_EQ(loader.BuildServerErrorQuestion(99, "x", "").label2, " server :");

    const struct {
        ServerErrorAnswer answer;
        int result;
    } answers[] = {{{20, -1}, 2}, {{1, 0}, 4}, {{2, -1}, 1}, {{3, -1}, 0}, {{4, -1}, 2}, {{7, -1}, 2}};
    for (const auto& a : answers) {
        view.answers = {a.answer};
        EXPECT_EQ(loader.AskServerErrorChoice(1, "#75", "12/12/2026 13:00"), a.result) << a.answer.modalResult;
    }
}

TEST_F(LoadDriverTest, EscDuringDownloadRestoresTheShownNetwork) {
    ServeLocator("http://loc.example/data", "url0=http://a.example/w\r\n");
    ServeData("http://a.example/w");
    loader.VATSIMButtonClick(2);
    ASSERT_EQ(loader.State.CurrentNetwork, 2);
    view.panels[0] = " VATSIM data of 15:00";
    const std::string session = ReadFileBytes(folder + "VATSIM.tmp");

    ServeLocator("http://loc.example/whazzup", "url0=http://i.example/w\r\n");
    http.during = [this](const std::string& url) {
        if (url == "http://i.example/w") loader.AbortBtnClick();
    };
    fills.clear();
    prompt.shown.clear();
    // The click aborts during the data download. Network 2 stays current, its panel stays, nothing
    // is filled, and ivao.tmp is not written.
    EXPECT_EQ(loader.VATSIMButtonClick(3), LoadOutcome::Aborted);
    EXPECT_EQ(loader.State.CurrentNetwork, 2);
    EXPECT_EQ(view.panels[0], " VATSIM data of 15:00");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, PromptKind::Information);
    EXPECT_EQ(prompt.shown[0].text, "Data downloading aborted");
    EXPECT_TRUE(fills.empty());
    EXPECT_FALSE(testsupport::FileExists(folder + "ivao.tmp"));
    EXPECT_EQ(view.activity, 0);

    // Esc as the last block arrives: the data are not used either.
    http.finishDespiteAbort = true;
    parses.clear();
    EXPECT_EQ(loader.VATSIMButtonClick(3), LoadOutcome::Aborted);
    EXPECT_TRUE(parses.empty());
    EXPECT_EQ(loader.State.CurrentNetwork, 2);
    http.finishDespiteAbort = false;

    // Esc during the locator download forgets the servers silently.
    urls.DataServerCount[3] = 0;
    http.during = [this](const std::string& url) {
        if (url == "http://loc.example/whazzup/status.txt") loader.AbortBtnClick();
    };
    prompt.shown.clear();
    EXPECT_EQ(loader.VATSIMButtonClick(3), LoadOutcome::Aborted);
    EXPECT_EQ(prompt.shown.size(), 1u);  // only "Data downloading aborted"
    // An abort during the locator leaves no servers stored and leaves the previous network's
    // session file untouched.
    EXPECT_EQ(urls.DataServerCount[3], 0);
    EXPECT_EQ(ReadFileBytes(folder + "VATSIM.tmp"), session);
}

TEST_F(LoadDriverTest, NoSecondLoadWhileOneRunsAndClosingUnwinds) {
    ServeLocator("http://loc.example/data", "url0=http://a.example/w\r\n");
    ServeData("http://a.example/w");
    LoadOutcome nested = LoadOutcome::Loaded;
    // A click made from inside a running download returns Refused, while the outer load finishes
    // with a single fill.
    http.during = [&](const std::string&) { nested = loader.VATSIMButtonClick(2); };
    EXPECT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    EXPECT_EQ(nested, LoadOutcome::Refused);
    EXPECT_EQ(fills.size(), 1u);

    // A request while the pages are filled is refused as well.
    http.during = nullptr;
    // A click made while the pages are being filled is refused in the same way.
    loader.Hooks.FillAllPages = [&](int, const std::string&) { nested = loader.VATSIMButtonClick(2); };
    loader.VATSIMButtonClick(2);
    EXPECT_EQ(nested, LoadOutcome::Refused);

    // The program closes during the download: nothing more happens.
    testsupport::WriteFileBytes(folder + "VATSIM.tmp", "kept");
    fills.clear();
    parses.clear();
    // Closing the program mid-download ends the load with no parse and no prompt, and the earlier
    // session file is kept.
    http.during = [&](const std::string&) { view.closing = true; };
    EXPECT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::Aborted);
    EXPECT_TRUE(parses.empty());
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(ReadFileBytes(folder + "VATSIM.tmp"), "kept");
}

TEST_F(LoadDriverTest, ParserAnswersDecideTheRoad) {
    ServeLocator("http://loc.example/data", "url0=http://a.example/w\r\n");
    ServeData("http://a.example/w");
    // Not newer / declined: nothing shown changes.
    parseResults = {2};
    EXPECT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::NotLoaded);
    EXPECT_TRUE(fills.empty());
    EXPECT_FALSE(testsupport::FileExists(folder + "VATSIM.tmp"));
    // The web page instead: network 1, its page fetched; a page that fails
    // to download puts back the previous network.
    parseResults = {1};
    EXPECT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::NotLoaded);
    EXPECT_EQ(http.requests.back(), "http://web.example/data/who.html");
    EXPECT_EQ(loader.State.CurrentNetwork, 0);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Web-page data\rNot Found\rData not loaded");
}

TEST(LoadProgress, ContentLengthAndTransferText) {
    // The first Content-Length header wins. The name is matched without regard to case, and the
    // space after ':' is optional.
    EXPECT_EQ(ParseContentLength({"HTTP/1.0 200 OK", "Content-Length: 20480", "Content-Length: 5"}), 20480);
    EXPECT_EQ(ParseContentLength({"content-length:7"}), 7);
    // A negative value, trailing text, an empty value or one too large to hold each gives 0, the
    // same as having no header.
    for (const char* bad : {"Content-Length: -5", "Content-Length: 12abc", "Content-Length:", "Content-Length: 99999999999999999999999"})
        EXPECT_EQ(ParseContentLength({bad}), 0) << bad;
    EXPECT_EQ(ParseContentLength({"Server: x"}), 0);

    const struct {
        std::int64_t received, length;
        const char* text;
        int percent;
    } cases[] = {
        {10240, 20480, "10 of 20 KB (50%)", 50},
        {1536, 0, "2 KB", 0},
        {512, 0, "0 KB", 0},
        {40960, 20480, "40 of 20 KB (100%)", 100},
    };
    for (const auto& c : cases) {
        int percent = -1;
        EXPECT_EQ(FormatTransferProgress(c.received, c.length, percent), c.text);
        EXPECT_EQ(percent, c.percent);
    }
    // Ages of 60 minutes or more are split into hours and minutes; shorter ones show minutes only.
    EXPECT_EQ(AgeText(75), "1 hours and 15 minutes ago");
    EXPECT_EQ(AgeText(59), "59 minutes ago");
}

}  // namespace
