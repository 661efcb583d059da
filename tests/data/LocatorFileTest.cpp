/*
 * Tests ParseLocatorText, which reads one network's locator text into the per-network tables of
 * TNetworkUrls and returns messages, a move-to result and the text to cache. It also tests the
 * helpers that build the locator address, the cached file names and the message texts. The cases
 * cover mixed line ends, duplicate and unknown keys, the table limits, the move-to rule and
 * network numbers outside the handled range.
 */
#include <gtest/gtest.h>

#include "data/LocatorFile.h"

using namespace orvalink;

// Keys ending in 0 fill the data-server table and keys ending in 1 the voice-list table. Lines may
// end in CR LF, LF or a lone CR, values are trimmed, and unknown keys are skipped. The tables are
// one-based, so the two url0 lines land in slots 1 and 2.
TEST(LocatorFile, ReadsEveryKeyIntoTheNetworksTables) {
    TNetworkUrls urls;
    const std::string text =
        "; comment\r\n"
        "msg0= Server move tonight \r\n"
        "url0=http://one.example/data.txt\r\n"
        "\r\n"
        "url0= http://two.example/data.txt\n"
        "url1=http://voice.example/rw.txt\r"
        "metar0=http://wx.example/metar.php\r\n"
        "atis0=http://atis.example/atis.php\r\n"
        "user0=http://members.example/info.php\r\n"
        "unknown=1\r\n";
    // The third argument marks the text as read from the cache. The fourth is stored as
    // NewLocatorSelection when a move is taken.
    LocatorParseResult r = ParseLocatorText(text, 3, false, -1, urls);
    EXPECT_FALSE(r.movedTo);
    ASSERT_EQ(urls.DataServerCount[3], 2);
    EXPECT_EQ(urls.DataServerUrls[3][1], "http://one.example/data.txt");
    EXPECT_EQ(urls.DataServerUrls[3][2], "http://two.example/data.txt");
    ASSERT_EQ(urls.VoiceListCount[3], 1);
    EXPECT_EQ(urls.VoiceListUrls[3][1], "http://voice.example/rw.txt");
    // A query prefix is appended to each weather, ATIS and member-page address.
    EXPECT_EQ(urls.WeatherUrls[3], "http://wx.example/metar.php?id=");
    EXPECT_EQ(urls.AtisUrls[3], "http://atis.example/atis.php?callsign=");
    EXPECT_EQ(urls.UserInfoUrls[3], "http://members.example/info.php?vid=");
    EXPECT_EQ(r.messages, std::vector<std::string>{"Server move tonight"});
    // The cached copy: non-empty, non-comment lines as read, CR LF ends.
    EXPECT_TRUE(r.writeCache);
    EXPECT_EQ(r.cacheText.find("; comment"), std::string::npos);
    EXPECT_NE(r.cacheText.find("url0= http://two.example/data.txt\r\n"), std::string::npos);

    // VATSIM ignores voice lists; NVAS member pages take "?id=".
    ParseLocatorText(text, 2, false, -1, urls);
    EXPECT_EQ(urls.VoiceListCount[2], 0);
    urls.NetworkNames[4] = "NVAS";
    ParseLocatorText(text, 4, false, -1, urls);
    EXPECT_EQ(urls.UserInfoUrls[4], "http://members.example/info.php?id=");
}

// A moveto0 line ends parsing at once, so the url0 line after it is not stored and nothing is
// cached.
TEST(LocatorFile, MoveToStopsReadingOnceAndSilencesMessages) {
    TNetworkUrls urls;
    const std::string moved = "moveto0=http://new.example/loc\r\nurl0=http://old.example/a\r\n";
    LocatorParseResult r = ParseLocatorText(moved, 4, false, 5, urls);
    EXPECT_TRUE(r.movedTo);
    EXPECT_FALSE(r.writeCache);
    EXPECT_EQ(urls.DataServerCount[4], 0);
    EXPECT_EQ(urls.NewLocatorUrls[4], "http://new.example/loc");
    EXPECT_EQ(urls.NewLocatorSelection[4], 5);

    // With a moved-to address known, moveto0= and msg0= lines are ignored.
    r = ParseLocatorText("msg0=hello\r\nmoveto0=http://other.example/\r\n" + moved, 4, false, 5, urls);
    EXPECT_FALSE(r.movedTo);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(urls.NewLocatorUrls[4], "http://new.example/loc");
    EXPECT_EQ(urls.DataServerCount[4], 1);

    // A cached copy never moves the locator; an empty target is ignored too.
    TNetworkUrls fresh;
    EXPECT_FALSE(ParseLocatorText(moved, 3, true, -1, fresh).movedTo);
    EXPECT_FALSE(ParseLocatorText("moveto0=  \r\nurl0=x\r\n", 2, false, -1, fresh).movedTo);
}

// Twenty-five lines of each kind, but each table stops at its limit. Slot 20 still holds the
// twentieth server, so extra lines are dropped rather than overwriting earlier ones.
TEST(LocatorFile, TablesHoldTwentyServersAndOddNetworksChangeNothing) {
    TNetworkUrls urls;
    std::string text;
    for (int i = 1; i <= 25; ++i) text += "url0=http://s" + std::to_string(i) + ".example/\r\nurl1=v\r\n";
    ParseLocatorText(text, 3, false, -1, urls);
    EXPECT_EQ(urls.DataServerCount[3], kMaxDataServers);
    EXPECT_EQ(urls.DataServerUrls[3][20], "http://s20.example/");
    EXPECT_EQ(urls.VoiceListCount[3], kMaxVoiceLists);
    // None of these network numbers is handled, so none of them yields text to cache.
    for (int bad : {-1, 0, 5, 1000}) EXPECT_FALSE(ParseLocatorText(text, bad, false, -1, urls).writeCache);
}

TEST(LocatorFile, AddressAndNames) {
    // A trailing slash is added before status.txt only when it is missing.
    EXPECT_EQ(LocatorFileUrl("http://a.example/data"), "http://a.example/data/status.txt");
    EXPECT_EQ(LocatorFileUrl("http://a.example/data/"), "http://a.example/data/status.txt");
    // Networks 2 and 3 have fixed names whatever the second argument is; network 4 builds its name
    // from it.
    EXPECT_EQ(CachedLocatorName(2, "x"), "VATSIM.loc");
    EXPECT_EQ(CachedLocatorName(3, "x"), "ivao.loc");
    EXPECT_EQ(CachedLocatorName(4, "FPI"), "FPI.loc");
    EXPECT_EQ(CachedLocatorName(4, "orvalink"), "net_orvalink.loc");
    EXPECT_EQ(LocatorMessageText("IVAO", "hi"), "A message from the IVAO network administrators :\r\rhi");
    // The error text is framed by two lines of 51 dashes.
    const std::string dashes(51, '-');
    EXPECT_EQ(LocatorErrorText("Not found"),
              "Not found\r\rList of available servers cannot be retrieved\r\rData not loaded\r\r" + dashes +
                  "\rYou can get the servers list from a locally \rcached file by holding down the SHIFT key\r"
                  "when you press the download button\r" + dashes);
}
