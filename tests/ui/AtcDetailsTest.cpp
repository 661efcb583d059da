// The ATC details texts, the Refresh rule and the reading of ATIS pages.
#include <gtest/gtest.h>

#include "base/TextUtils.h"
#include "data/StatusParser.h"
#include "tests/support/ZoneClock.h"
#include "tests/ui/DetailsTestSupport.h"
#include "ui/AtcDetails.h"
#include "ui/AtisRequest.h"

namespace {

using namespace orvalink;
using detailstest::Row;

// Every ATIS text in these tests is built with this one-character marker in front of each line.
const std::string kMark(1, kAtisLineMark);

// Network 2 has two known voice servers in rows 1 and 2. The tests expect the rw.closed.net one
// never to be joined and the voice.example.net one to be joinable.
struct AtcFixture : ::testing::Test {
    TNetworkData data;
    TAtcDetailsContext ctx;
    // The clock stands at 12:00. AtisTimeAndAge shows what the -60 gives: stamps are read as UTC
    // and shown one hour later.
    FixedClock clock{FixedClock::At(DateTime{2026, 3, 1, 12, 0, 0, 0}, -60)};
    AtcFixture() {
        data.CurrentNetwork = 2;
        data.VoiceServerCount[2] = 2;
        data.VoiceServers[2][1] = {"", "rw.closed.net", "Europe", "Closed", "0", "R"};
        data.VoiceServers[2][2] = {"", "voice.example.net", "Europe", "Voice One", "1", "T"};
        ctx.currentNetwork = 2;
        ctx.data = &data;
        ctx.clock = &clock;
    }
    // A voice channel is taken from the ATIS when the test gives none, as StoreAtisPage does for
    // real rows, so tests giving only an ATIS still get one.
    TAtcDetailsTexts Build(const std::map<int, std::string>& cells) {
        auto row = Row(kAtcColumns, cells);
        if (row[acVoiceChannel].empty()) row[acVoiceChannel] = ExtractVoiceChannel(row[acAtis]);
        return BuildAtcDetails(row, ctx);
    }
};

TEST_F(AtcFixture, NameServerAndMemberLink)
{
    ctx.memberPageUrl = "http://members.example/?id=";
    auto t = Build({{acCallsign, "EGLL_TWR"}, {acName, "JOHN SMITH/EGLL"}, {acMemberId, "811234"}, {acServer, "EUR-A"}});
    EXPECT_EQ(t.caption, "ATC Details for EGLL_TWR");
    EXPECT_EQ(t.callsign, "EGLL_TWR");
    // The part after the slash is dropped and the words are title-cased; a trailing blank stays.
    EXPECT_EQ(t.name, "John Smith ");
    EXPECT_TRUE(t.nameIsLink);
    EXPECT_EQ(t.memberTag, 811234);
    EXPECT_EQ(t.server, "Connected to EUR-A server");
    EXPECT_EQ(t.cid, "CID: 811234");
    EXPECT_EQ(t.atisLines, std::vector<std::string>{kNoAtisText});
    EXPECT_EQ(t.atisTime, "");
    // Doubled blanks collapse to one. A member id that is not a number gives tag 0 and no link, as
    // does an empty member page URL below.
    auto plain = Build({{acName, "x  y"}, {acMemberId, "abc"}});
    EXPECT_EQ(plain.name, "X Y ");
    EXPECT_FALSE(plain.nameIsLink);
    EXPECT_EQ(plain.memberTag, 0);
    ctx.memberPageUrl.clear();
    EXPECT_FALSE(Build({{acMemberId, "811234"}}).nameIsLink);
}

TEST_F(AtcFixture, VoiceServerFromTheAtis)
{
    // The host matches the known server regardless of letter case; the trailing full stop is not
    // part of voiceText; the channel is the part from the slash on.
    auto known = Build({{acAtis, kMark + "Voice: VOICE.example.net/egll_twr." + kMark + "QNH 1013"}});
    EXPECT_EQ(known.atisLines, (std::vector<std::string>{"Voice: VOICE.example.net/egll_twr.", "QNH 1013"}));
    EXPECT_EQ(known.voiceText, "VOICE.example.net/egll_twr");
    EXPECT_EQ(known.voiceServer, "Voice One TeamSpeak Voice Server");
    EXPECT_EQ(known.voiceChannel, "/egll_twr");
    EXPECT_TRUE(known.joinEnabled);

    auto closed = Build({{acAtis, kMark + "rw.closed.net/lon_ctr"}});
    EXPECT_EQ(closed.voiceServer, "Closed RW Voice Server");
    EXPECT_FALSE(closed.joinEnabled);

    auto unknown = Build({{acAtis, kMark + "other.org/x"}});
    EXPECT_EQ(unknown.voiceServer, "other.org");
    EXPECT_TRUE(unknown.joinEnabled);

    // A crafted ATIS naming a known server inside another host, or after the
    // slash, is not taken for that server.
    for (const char* crafted : {"voice.example.net.evil.test/egll", "evil.test/voice.example.net", "xvoice.example.net/x"}) {
        const auto t = Build({{acAtis, kMark + crafted}});
        // The expected server text is the ATIS up to its first slash, shown as it stands.
        EXPECT_EQ(t.voiceServer, std::string(crafted).substr(0, std::string(crafted).find('/'))) << crafted;
    }
    // A host that is no plain host name is shown as it stands, never joined.
    for (const char* crafted : {"evil.example?.ivao.aero/atc", "evil.example#.ivao.aero/atc"}) {
        const auto t = Build({{acAtis, kMark + crafted}});
        EXPECT_EQ(t.voiceServer, std::string(crafted).substr(0, std::string(crafted).find('/'))) << crafted;
        EXPECT_FALSE(t.joinEnabled) << crafted;
    }

    // A line starting with '$' is replaced by kHiddenAtisLine, and any voice server in it is
    // neither shown nor joinable.
    auto hidden = Build({{acAtis, kMark + "$ rw.closed.net/secret" + kMark + "Welcome"}});
    EXPECT_EQ(hidden.atisLines, (std::vector<std::string>{kHiddenAtisLine, "Welcome"}));
    EXPECT_EQ(hidden.voiceText, "");
    EXPECT_EQ(hidden.voiceServer, "");
    EXPECT_EQ(hidden.voiceChannel, "");
    EXPECT_FALSE(hidden.joinEnabled);

    // While a refresh of this very callsign is pending, the loading text takes the place of all
    // ATIS lines.
    ctx.requestedCallsign = "EGLL_TWR";
    auto loading = Build({{acCallsign, "EGLL_TWR"}, {acAtis, kMark + "Welcome"}});
    EXPECT_EQ(loading.atisLines, std::vector<std::string>{kAtisLoadingText});
}

TEST_F(AtcFixture, AtisTimeAndAge)
{
    struct Case {
        const char* stamp;
        const char* time;
        const char* ago;
    };
    // The cases, traced: 11:48 UTC is 12 minutes before noon and shows as 12:48; 07:00 is 300
    // minutes back, so only the time shows. A stamp after now ages 0, and a stamp with letters, or
    // no stamp, reads N/A.
    const Case cases[] = {
        {"20260301114800", "01/03/2026 12:48", "12' ago"},  // local is UTC + 1 hour
        {"20260301070000", "01/03/2026 08:00", ""},         // 300 minutes: time, no age
        {"20260301121000", "01/03/2026 13:10", "0' ago"},   // in the future: age 0
        {"2026xx01070000", "N/A", ""},
        {"", "N/A", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        auto t = Build({{acAtis, kMark + "Info A"}, {acAtisTime, c.stamp}});
        EXPECT_EQ(t.atisTime, c.time);
        EXPECT_EQ(t.atisAgo, c.ago);
    }
}

// The ATIS time takes the offset in force at its own date.
TEST_F(AtcFixture, AtisTimeWithTheOffsetOfItsOwnDate)
{
    const orvalink::testsupport::CentralEuropeClock berlin(DateTime{2026, 12, 12, 12, 0, 0, 0});
    ctx.clock = &berlin;
    // 14:50 in July shows as 16:50, two hours on, while a December stamp takes one hour. 11:45 is
    // 15 minutes before the clock's 12:00, so that time is read as UTC.
    EXPECT_EQ(Build({{acAtis, kMark + "Info A"}, {acAtisTime, "20260712145000"}}).atisTime, "12/07/2026 16:50");
    EXPECT_EQ(Build({{acAtis, kMark + "Info A"}, {acAtisTime, "20261212114500"}}).atisAgo, "15' ago");
}

TEST(AtisRefresh, ButtonRule)
{
    struct Case {
        bool url, running;
        const char* first;
        const char* ago;
        int minimum;
        bool enabled;
    };
    // In order: without a URL, or while a request runs, the button is off. An age of 4 under a
    // minimum of 5 keeps it off, and 5 turns it on. When the first line is kNoAtisText it is on
    // whatever the age.
    const Case cases[] = {
        {false, false, "Info", "", 0, false},
        {true, true, "Info", "", 0, false},
        {true, false, "Info", "4' ago", 5, false},
        {true, false, "Info", "5' ago", 5, true},
        {true, false, "Info", "", 5, true},  // 300 minutes or older: no age, always allowed
        {true, false, kNoAtisText, "1' ago", 5, true},
        {true, false, "Info", "x' ago", 5, false},  // not a number reads as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtisRefreshEnabled(c.url, c.running, c.first, c.ago, c.minimum), c.enabled) << c.first << c.ago;
}

TEST(AtisPage, GoodEmptyErrorAndHugeAnswers)
{
    // Each line is trimmed, CR LF and LF both end a line, empty lines are dropped, and the stored
    // ATIS puts the marker before each kept line.
    auto good = ParseAtisPage("  EGLL_TWR information A \r\n\r\n voice.example.net/egll \n\n");
    EXPECT_FALSE(good.error);
    EXPECT_EQ(good.shownLines, (std::vector<std::string>{"EGLL_TWR information A", "voice.example.net/egll"}));
    EXPECT_EQ(good.atis, kMark + "EGLL_TWR information A" + kMark + "voice.example.net/egll");

    auto empty = ParseAtisPage(" \r\n\t\n");
    EXPECT_FALSE(empty.error);
    EXPECT_TRUE(empty.shownLines.empty());
    EXPECT_EQ(empty.atis, "");

    // The error line is kept as the last shown line, and the lines after it are dropped.
    auto error = ParseAtisPage("line one\nNo ATIS: Error, callsign unknown\nline three\n");
    EXPECT_TRUE(error.error);
    EXPECT_EQ(error.shownLines, (std::vector<std::string>{"line one", "No ATIS: Error, callsign unknown"}));

    // A section sign inside a line keeps the line whole; other high bytes stay.
    auto high = ParseAtisPage("Temp 5\xB0" "C \xA7 wind calm\n");
    ASSERT_EQ(high.shownLines.size(), 1u);
    // The \xA7 byte turns into a blank, so the text around it stays one line; the byte before "C"
    // is kept.
    EXPECT_EQ(high.shownLines[0], "Temp 5\xB0" "C   wind calm");
    EXPECT_EQ(high.atis, kMark + high.shownLines[0]);

    std::string huge;
    // 200000 lines, all kept, so nothing in the parser stops after some number of lines.
    for (int k = 0; k < 200000; ++k) huge += "line " + IntToStr(k) + "\r\n";
    auto big = ParseAtisPage(huge);
    EXPECT_EQ(big.shownLines.size(), 200000u);
    EXPECT_EQ(big.shownLines.back(), "line 199999");
}

TEST(AtisPage, StoredInTheFirstRowOfTheCallsign)
{
    TNetworkData data;
    const std::string old = kMark + "old";
    data.AppendAtcRow(Row(kAtcColumns, {{acCallsign, "EGLL_TWR"}, {acAtis, old}, {acAtisTime, "20260101000000"}}));
    const DateTime now{2026, 3, 1, 12, 5, 9, 0};

    // An error page still finds the row and returns its number 1, but leaves the ATIS and its time
    // as they were.
    EXPECT_EQ(StoreAtisPage(data, "EGLL_TWR", ParseAtisPage("new\nERROR\n"), now), 1);
    EXPECT_EQ(data.AtcData[1][acAtis], old);
    EXPECT_EQ(data.AtcData[1][acAtisTime], "20260101000000");

    EXPECT_EQ(StoreAtisPage(data, "EGLL_TWR", ParseAtisPage("Info B\nvoice.example.net/egll.\n"), now), 1);
    EXPECT_EQ(data.AtcData[1][acAtis], kMark + "Info B" + kMark + "voice.example.net/egll.");
    // The time is now written as year, month, day, hour, minute and second; the voice channel
    // drops the trailing full stop.
    EXPECT_EQ(data.AtcData[1][acAtisTime], "20260301120509");
    EXPECT_EQ(data.AtcData[1][acVoiceChannel], "voice.example.net/egll");
    EXPECT_EQ(AtcVoiceImage(data.AtcData[1]), 2);

    // A callsign with no row returns 0. The icons are 2 for an ATIS with voice, 3 for an ATIS
    // without voice and 4 for no ATIS.
    EXPECT_EQ(StoreAtisPage(data, "GONE_CTR", ParseAtisPage("Info\n"), now), 0);
    EXPECT_EQ(AtcVoiceImage(Row(kAtcColumns, {})), 4);
    EXPECT_EQ(AtcVoiceImage(Row(kAtcColumns, {{acAtis, kMark + "x"}})), 3);
}

TEST(AtcDetailsSamples, EveryControllerOfTheRealSamples)
{
    for (const auto& [name, network] : {std::pair<const char*, int>{"vatsim-2018-03-22.txt", 2}, {"ivao-2018-03-21.txt", 3}}) {
        SCOPED_TRACE(name);
        TNetworkData data;
        // The shared sample files may be absent; the test is then skipped, not failed.
        if (!detailstest::ParseSample(name, network, data)) GTEST_SKIP() << "no shared samples";
        TAtcDetailsContext ctx;
        ctx.currentNetwork = network;
        ctx.data = &data;
        const FixedClock clock(FixedClock::At(DateTime{2018, 3, 22, 12, 0, 0, 0}));
        ctx.clock = &clock;
        // Rows are 1-based, up to AtcCount.
        for (int r = 1; r <= data.AtcCount; ++r) {
            const auto& row = data.AtcData[static_cast<size_t>(r)];
            const auto t = BuildAtcDetails(row, ctx);
            ASSERT_EQ(t.caption, "ATC Details for " + row[acCallsign]);
            ASSERT_FALSE(t.atisLines.empty());
            ASSERT_LE(t.atisLines.size(), 20u);
            for (const auto& line : t.atisLines) ASSERT_EQ(line.find(kAtisLineMark), std::string::npos);
            // hasAtis holds exactly when the raw ATIS has some character other than blanks and
            // markers.
            ASSERT_EQ(t.hasAtis, row[acAtis].find_first_not_of(std::string(" ") + kAtisLineMark) != std::string::npos);
            if (!t.voiceText.empty()) {
                ASSERT_EQ(t.voiceText, row[acVoiceChannel]);
                ASSERT_FALSE(t.voiceServer.empty());
            }
            if (!row[acServer].empty()) {
                ASSERT_EQ(t.server, "Connected to " + row[acServer] + " server");
            }
        }
    }
}

}  // namespace

namespace {

using namespace orvalink;

// Answers every Get with one page written to the file, or one failure.
class PageHttp : public IHttpSource {
public:
    std::string page;
    HttpGetResult answer{true, 200, "OK"};
    std::string url;
    std::int64_t limit = 0;
    // Records the URL and the byte limit it was asked for. The page is written to the file only
    // when the answer says ok; a failure leaves an empty file.
    HttpGetResult Get(const std::string& u, const std::string& path, IHttpProgress*, std::int64_t maxBytes) override {
        url = u;
        limit = maxBytes;
        ::testsupport::WriteFileBytes(path, answer.ok ? page : std::string());
        return answer;
    }
    void Abort() override {}
    bool Busy() const override { return false; }
};

TEST(AtisRequest, StoresGoodPagesKeepsTheOldOnErrorsAndFailures)
{
    TNetworkData data;
    const std::string old = std::string(1, kAtisLineMark) + "old";
    data.AppendAtcRow(detailstest::Row(kAtcColumns, {{acCallsign, "EGLL_TWR"}, {acAtis, old}}));
    const std::string work = ::testsupport::MakeScratchFolder("atis_request") + "atis.tmp";
    const DateTime now{2026, 3, 1, 12, 0, 0, 0};
    PageHttp http;
    http.page = "Info C\r\nvoice.example.net/egll\r\n";

    auto good = RequestAtis(http, work, "http://net.example/atis.php?callsign=", "EGLL_TWR", data, now);
    EXPECT_EQ(http.url, "http://net.example/atis.php?callsign=EGLL_TWR");
    EXPECT_EQ(http.limit, kMaxAtisPageBytes);
    EXPECT_TRUE(good.received);
    // The good answer is stored in row 1, the row holding the callsign, and bytes counts the page
    // as received.
    EXPECT_EQ(good.row, 1);
    EXPECT_EQ(good.bytes, static_cast<long long>(http.page.size()));
    EXPECT_EQ(data.AtcData[1][acVoiceChannel], "voice.example.net/egll");

    http.page = "ERROR: unknown\r\n";
    const std::string stored = data.AtcData[1][acAtis];
    auto error = RequestAtis(http, work, "http://net.example/atis.php?callsign=", "EGLL_TWR", data, now);
    EXPECT_TRUE(error.page.error);
    EXPECT_EQ(data.AtcData[1][acAtis], stored);

    http.answer = {false, 404, "Host not found"};
    auto failed = RequestAtis(http, work, "http://net.example/atis.php?callsign=", "EGLL_TWR", data, now);
    EXPECT_FALSE(failed.received);
    // The failure reason comes first, then two CRs, then the fixed message.
    EXPECT_EQ(failed.errorText, "Host not found\r\rATIS could not be retrieved");
    EXPECT_EQ(data.AtcData[1][acAtis], stored);

    // The abort reason marks the request as aborted and gives no error text to show.
    http.answer = {false, 404, kAbortReason};
    auto aborted = RequestAtis(http, work, "http://net.example/atis.php?callsign=", "EGLL_TWR", data, now);
    EXPECT_TRUE(aborted.aborted);
    EXPECT_EQ(aborted.errorText, "");
}

// Only the items of the refreshed callsign change, and only while their row
// still holds it; the icon says no ATIS, ATIS with voice, ATIS without voice.
TEST(AtisRequest, VoiceIconsOfTheRefreshedCallsign)
{
    TNetworkData data;
    data.AppendAtcRow(detailstest::Row(kAtcColumns, {{acCallsign, "EGLL_TWR"}, {acAtis, kMark + "Info C"},
                                                     {acVoiceChannel, "voice.example.net/egll"}}));
    data.AppendAtcRow(detailstest::Row(kAtcColumns, {{acCallsign, "EGKK_TWR"}}));
    ListModel model;
    // The third argument is the row number the item stands for; every item starts with icon 4 in
    // column 1.
    model.Add({"EGLL_TWR", "118.500"}, kNoImage, 1).SetColumnImage(1, 4);
    model.Add({"EGKK_TWR", "124.225"}, kNoImage, 2).SetColumnImage(1, 4);
    // Its row 2 now holds EGKK_TWR, so this item's EGLL_TWR text no longer matches its row and it
    // must stay unchanged.
    model.Add({"EGLL_TWR", "118.500"}, kNoImage, 2).SetColumnImage(1, 4);  // a stale item

    // The result lists the indices of the items whose icon changed.
    EXPECT_EQ(UpdateAtcVoiceIcons(model, data, "EGLL_TWR"), std::vector<int>{0});
    EXPECT_EQ(model.Item(0).ImageOf(1), 2);
    EXPECT_EQ(model.Item(1).ImageOf(1), 4);
    EXPECT_EQ(model.Item(2).ImageOf(1), 4);

    data.AtcData[1][acVoiceChannel].clear();
    UpdateAtcVoiceIcons(model, data, "EGLL_TWR");
    EXPECT_EQ(model.Item(0).ImageOf(1), 3);
    data.AtcData[1][acAtis].clear();
    UpdateAtcVoiceIcons(model, data, "EGLL_TWR");
    EXPECT_EQ(model.Item(0).ImageOf(1), 4);
    // The icon is already 4, so nothing changes and no index is returned.
    EXPECT_TRUE(UpdateAtcVoiceIcons(model, data, "EGLL_TWR").empty());
}

}  // namespace
