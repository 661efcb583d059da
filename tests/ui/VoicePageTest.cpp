// The voice page model: query answers collected by length, both channel
// parsers on good, truncated and hostile input, the channel labels, the tree
// keeping bare names, the voice-host match and the joins byte for byte.
#include <gtest/gtest.h>

#include "base/FileUtils.h"
#include "data/LoadDriver.h"
#include "data/Settings.h"
#include "simlink/VoiceHandOver.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "ui/VoiceJoin.h"
#include "ui/VoicePage.h"

namespace {

using namespace orvalink;

// Feeds the packets in order through AppendTelnetText with one shared line list and one shared
// afterCr flag. A CR that ends one packet and the LF that opens the next therefore count as a
// single line end, just as if the bytes had arrived in one piece.
std::vector<std::string> Collect(const std::vector<std::string>& packets)
{
    std::vector<std::string> lines;
    bool afterCr = false;
    for (const auto& p : packets) AppendTelnetText(lines, p.data(), p.size(), afterCr);
    return lines;
}

// Line splitting must not depend on where packets break or on whether lines end in CRLF, CR or LF.
// Expectations show that text after the last line end stays as a final open entry, here an empty
// one.
TEST(VoicePage, QueryAnswersSplitAnywhereGiveTheSameLines)
{
    const std::vector<std::string> whole = Collect({"[TS]\r\nOK\r\n"});
    EXPECT_EQ(whole, (std::vector<std::string>{"[TS]", "OK", ""}));
    // The CR closes packet two and the LF opening packet three is taken as its pair, not as a
    // second empty line. The afterCr flag carried between calls is what allows this.
    EXPECT_EQ(Collect({"[T", "S]\r", "\nO", "K\r\n"}), whole);
    EXPECT_EQ(Collect({"[TS]\rOK\r"}), whole);  // bare CR line ends
    EXPECT_EQ(Collect({"[TS]\nOK\n"}), whole);  // bare LF line ends
    EXPECT_EQ(Collect({"a\r", "\n\nb"}), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Collect({"a\n", "\nb"}), (std::vector<std::string>{"a", "", "b"}));
    // An answer counts as complete only once a line that is exactly OK has been ended. An OK that
    // is still open, or a line that merely starts with OK, does not count.
    EXPECT_TRUE(QueryAnswerComplete(whole));
    EXPECT_FALSE(QueryAnswerComplete(Collect({"[TS]\r\nOK"})));  // OK not yet ended
    EXPECT_FALSE(QueryAnswerComplete(Collect({"OKAY\r\n"})));

    // Read by length: a zero byte neither ends the text nor reaches a line.
    const char bytes[] = {'a', '\0', 'b', '\r', 'c'};
    std::vector<std::string> lines;
    bool afterCr = false;
    // AppendTelnetText is called directly with a pointer and a length, because Collect's
    // std::string packets built from literals would stop at the zero byte. The zero is dropped,
    // the lone CR ends "ab", and "c" is left as the open last line.
    AppendTelnetText(lines, bytes, sizeof bytes, afterCr);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "c"}));
}

// Two query answers back to back: a channel table and a player table. Each has a tab-separated
// header row, data rows with quoted names, and a closing OK. A player row's second field is the id
// of its channel: 7 is in channel 2 and 8 is in channel 1.
const char* const kTeamSpeakAnswer =
    "[TS]\r\nOK\r\n"
    "id\tcodec\tparent\torder\tmaxusers\tname\tflags\tpassword\ttopic\r\n"
    "1\t2\t-1\t0\t20\t\"Lobby\"\t0\t0\t\"\"\r\n"
    "2\t2\t-1\t0\t20\t\"EDDF_TWR\"\t0\t0\t\"\"\r\n"
    "3\t2\t-1\t0\t20\t\"124.350\"\t0\t0\t\"\"\r\n"
    "OK\r\n\r\n"
    "p_id\tc_id\tps\tbs\tpr\tbr\tpl\tping\tlogintime\tidletime\tcprivs\tpprivs\tpflags\tip\tnick\tloginname\r\n"
    "7\t2\t0\t0\t0\t0\t0\t30\t10\t0\t0\t0\t0\t0.0.0.0\t\"Pilot One\"\t\"\"\r\n"
    "8\t1\t0\t0\t0\t0\t0\t30\t10\t0\t0\t0\t0\t0.0.0.0\t\"Pilot Two\"\t\"\"\r\n"
    "OK\r\n";

TEST(VoicePage, TeamSpeakAnswers)
{
    // Channels keep the table order and lose their quotes. Index 1 is id 2, and it holds "Pilot
    // One" because that player row names channel 2. "Pilot Two" names channel 1, so it lands at
    // index 0.
    const TVoiceChannels parsed = ParseTeamSpeakChannels(Collect({kTeamSpeakAnswer}));
    ASSERT_EQ(parsed.channels.size(), 3u);
    EXPECT_EQ(parsed.channelCount, 3);
    EXPECT_EQ(parsed.memberCount, 2);
    EXPECT_EQ(parsed.channels[1].name, "EDDF_TWR");
    EXPECT_EQ(parsed.channels[1].members, (std::vector<std::string>{"Pilot One"}));
    EXPECT_EQ(parsed.channels[0].members, (std::vector<std::string>{"Pilot Two"}));

    // Truncated and hostile answers: short fields, no quotes, no headers.
    const std::string hostile = std::string(kTeamSpeakAnswer).substr(0, 190) + "\r\n9\r\n\"\r\np_id\r\n1\t\t\r\n";
    const TVoiceChannels cut = ParseTeamSpeakChannels(Collect({hostile}));
    EXPECT_LE(cut.channels.size(), 4u);
    // Rows with no recognised header before them yield no channels, even when an OK follows.
    EXPECT_TRUE(ParseTeamSpeakChannels(Collect({"garbage\r\n1\t2\t3\r\nOK\r\n"})).channels.empty());
}

// Two channel anchors, one in lower case and one in upper case, so tags and the join action are
// matched without regard to case. Each anchor's quoted channel name is followed by a blockquote of
// quoted names separated by br tags.
const char* const kRogerWilcoPage =
    "<html><body><h1>Base station</h1>"
    "<a href=\"x?action=join1\">Channel \"/122.800\"</a><blockquote>"
    "\"Alice\"<br>\"Bob\"<br></blockquote><p>"
    "<A HREF=\"x?ACTION=JOIN1\">channel \"/lobby.chat\"</A><BLOCKQUOTE>"
    "\"Carol\"<BR>\"footer\"<BR></BLOCKQUOTE><P></body></html>";

TEST(VoicePage, RogerWilcoPage)
{
    const TVoiceChannels parsed = ParseRogerWilcoChannels(kRogerWilcoPage);
    ASSERT_EQ(parsed.channels.size(), 2u);
    EXPECT_EQ(parsed.channels[0].name, "/122.800");
    // The key is the channel name without its leading slash.
    EXPECT_EQ(parsed.channels[0].key, "122.800");
    EXPECT_EQ(parsed.channels[0].members, (std::vector<std::string>{"Alice", "Bob"}));
    EXPECT_EQ(parsed.channels[1].name, "/lobby.chat");
    EXPECT_EQ(parsed.channels[1].members, (std::vector<std::string>{"Carol"}));  // the last one is dropped
    EXPECT_EQ(parsed.memberCount, 3);

    // Truncated anywhere, and hostile fragments: never a crash, never more
    // channels than anchors.
    const std::string page = kRogerWilcoPage;
    // Every prefix of the page is parsed, from the empty string to the whole page. None may give
    // more channels than the page has anchors.
    for (std::size_t n = 0; n <= page.size(); ++n) EXPECT_LE(ParseRogerWilcoChannels(page.substr(0, n)).channels.size(), 2u);
    // The fragments begin inside an anchor and lack a quoted channel name, a member, quotes or the
    // closing blockquote. Each has at most one anchor, so at most one channel.
    for (const char* bad : {"?ACTION=JOIN1\">CHANNEL", "?ACTION=JOIN1\">CHANNEL</A><BLOCKQUOTE><BR></BLOCKQUOTE><P>",
                            "?action=join1\">channel</a><blockquote>x<br>"})
        EXPECT_LE(ParseRogerWilcoChannels(bad).channels.size(), 1u) << bad;
}

// Row 0 of AtcData is left empty and rows 1 to 4 are filled with AtcCount 4, so rows are read from
// 1. Rows 1 and 3 are towers on the given frequency. Row 2 is on the same frequency with code
// "#OBS", and row 4 has a frequency that is not a number.
TNetworkData TwoControllersOn(const std::string& frequency)
{
    TNetworkData data;
    data.AtcData.assign(5, std::vector<std::string>(kAtcColumns));
    // Each row gets its own position text built from the callsign. The combined label checked
    // later is made from callsign and country instead.
    auto set = [&](int r, const char* cs, const char* f, const char* code, const char* country) {
        data.AtcData[r][acCallsign] = cs;
        data.AtcData[r][acFrequency] = f;
        data.AtcData[r][acPositionCode] = code;
        data.AtcData[r][acPositionText] = std::string(cs) + " position";
        data.AtcData[r][acCountry] = country;
    };
    set(1, "EDDF_TWR", frequency.c_str(), "EDDF", "Germany");
    set(2, "EDDF_OBS", frequency.c_str(), "#OBS", "Germany");
    set(3, "LFPG_TWR", frequency.c_str(), "LFPG", "France");
    set(4, "XX_TWR", "junk", "XX", "");
    data.AtcCount = 4;
    return data;
}

TEST(VoicePage, ChannelLabels)
{
    const TNetworkData data = TwoControllersOn("118.700");
    // With two towers on 118.7 the result takes the code "#MUL" and lists "callsign,country" pairs
    // joined by " or ". The "#OBS" row and the "junk" row do not appear. A frequency with no match
    // gives "#UNI".
    const TAtcPosition both = FindAtcByFrequency(data, 118.7);
    EXPECT_EQ(both.code, "#MUL");
    EXPECT_EQ(both.positionText, "EDDF_TWR,Germany or LFPG_TWR,France");
    // Dots fill the space after the name, so "[" falls at the same place for "/118.700" and for
    // "X". A 20-character name still gets one space and one dot.
    EXPECT_EQ(ChannelNodeText("/118.700", both), "/118.700 ............[EDDF_TWR,Germany or LFPG_TWR,France]");
    EXPECT_EQ(FindAtcByFrequency(data, 121.5).code, "#UNI");

    const TAtcPosition one{"Frankfurt Tower", "Germany", "EDDF"};
    EXPECT_EQ(ChannelNodeText("/122.800", one), "/122.800 ............[Frankfurt Tower, Germany]");
    EXPECT_EQ(ChannelNodeText("A-channel-name-of-19", one), "A-channel-name-of-19 .[Frankfurt Tower, Germany]");
    // Only the first field goes inside the brackets here. With the "#UNI" code and empty texts the
    // node is the bare channel name, with no dots or brackets.
    EXPECT_EQ(ChannelNodeText("X", {"Upper", "+3", "EURM"}), "X ...................[Upper]");
    EXPECT_EQ(ChannelNodeText("/lobby", {"", "", "#UNI"}), "/lobby");

    // Twenty-five rows on 122.8 with callsigns C1 to C25. Finding "C20" but not "C21" shows that
    // the listed position text stops after the first twenty matches.
    TNetworkData many;
    many.AtcData.assign(26, std::vector<std::string>(kAtcColumns));
    for (int r = 1; r <= 25; ++r) {
        many.AtcData[r][acCallsign] = "C" + std::to_string(r);
        many.AtcData[r][acFrequency] = "122.8";
        many.AtcData[r][acPositionCode] = "X";
    }
    many.AtcCount = 25;
    const std::string listed = FindAtcByFrequency(many, 122.8).positionText;
    EXPECT_NE(listed.find("C20"), std::string::npos);
    EXPECT_EQ(listed.find("C21"), std::string::npos);
}

TEST(VoicePage, TreeKeepsBareNamesAndGuidanceLines)
{
    const TNetworkData data = TwoControllersOn("122.800");
    TVoiceTree tree;
    // The controllers are put on 122.800 so the first parsed channel gets the combined label.
    // "/lobby.chat" matches no frequency.
    tree.Show(ParseRogerWilcoChannels(kRogerWilcoPage), kRogerWilcoChannelImage, data);
    const auto& roots = tree.Tree().Roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_NE(roots[0].text.find("[EDDF_TWR,Germany or LFPG_TWR,France]"), std::string::npos);
    EXPECT_EQ(roots[0].image, kRogerWilcoChannelImage);
    // ChannelOfNode returns the bare channel name even though the node text carries the label. A
    // member's node also maps to the channel it sits under.
    EXPECT_EQ(tree.ChannelOfNode(roots[0]), "/122.800");
    EXPECT_EQ(tree.ChannelOfNode(roots[0].children[1]), "/122.800");  // a member gives its channel
    EXPECT_EQ(roots[0].children[1].image, kMemberImage);
    EXPECT_EQ(tree.ChannelOfNode(roots[1]), "/lobby.chat");

    // The channel tree is replaced by eight guidance lines. These map to an empty channel, so
    // clicking them joins nothing.
    tree.ShowNoServer();
    ASSERT_EQ(tree.Tree().Roots().size(), 8u);
    EXPECT_EQ(tree.Tree().Roots()[5].text, "No Voice Server is selected");
    EXPECT_EQ(tree.Tree().Roots()[7].text, "To select a Server use the drop-down list on the right");
    EXPECT_EQ(tree.ChannelOfNode(tree.Tree().Roots()[5]), "");
}

TEST(VoicePage, RogerWilcoUrls)
{
    EXPECT_EQ(RogerWilcoChannelUrl("rw.example.net"), "http://rw.example.net:18009/?opts=-R");
    EXPECT_EQ(RogerWilcoChannelUrl("rw.example.net:3290"), "http://rw.example.net:3290:18009/?opts=-R");
    EXPECT_EQ(RogerWilcoChannelUrl("http://rw.example.net"), "http://rw.example.net:18009/?opts=-R");
}

// Entries come from the sample list when the file exists. The inserted entry goes first so it
// takes slot 1, and slots are filled from 1 up to 50 for network 3.
TEST(VoicePage, VoiceHostMatchesTheHostPartOnly)
{
    const std::string folder = testsupport::SharedPath("data/samples/");
    TNetworkData data;
    std::vector<VoiceServerEntry> entries;
    if (testsupport::FileExists(folder + "ivao-voice-servers.txt"))
        entries = ParseVoiceServerList(testsupport::ReadFileBytes(folder + "ivao-voice-servers.txt"));
    entries.insert(entries.begin(), {"voice.example.net:3290", "", "Example", "1", "R"});
    for (std::size_t i = 0; i < entries.size() && i < 50; ++i)
        data.VoiceServers[3][i + 1] = {"", entries[i].address, entries[i].location, entries[i].name,
                                       entries[i].clientsAllowed, entries[i].type};
    data.VoiceServerCount[3] = static_cast<int>(std::min<std::size_t>(entries.size(), 50));

    // The part before the first "/" must equal a server's host, ignoring case and with or without
    // its port. A name found only inside the channel, as part of a longer host, or an empty host
    // gives -1.
    EXPECT_EQ(MatchVoiceServer(data, 3, "VOICE.example.net/122.800"), 1);
    EXPECT_EQ(MatchVoiceServer(data, 3, "voice.example.net:3290/122.800"), 1);
    // A crafted ATIS naming the server inside another host or in its channel.
    EXPECT_EQ(MatchVoiceServer(data, 3, "evil.test/voice.example.net"), -1);
    EXPECT_EQ(MatchVoiceServer(data, 3, "voice.example.net.evil.test/x"), -1);
    EXPECT_EQ(MatchVoiceServer(data, 3, "xvoice.example.net/x"), -1);
    EXPECT_EQ(MatchVoiceServer(data, 3, "/x"), -1);
    if (entries.size() > 1) {
        // Slot 2 holds the sample file's first server, so this check runs only when that file was
        // loaded.
        EXPECT_EQ(MatchVoiceServer(data, 3, "5.135.66.181/LFPG_TWR"), 2);
    }
}

// Each test starts with the join file path in a fresh scratch folder and deletes the file, so a
// test can tell whether the file was written. FakeShell records every target handed over, or fails
// on request, and ScriptedPrompt records each message shown.
class VoiceJoinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rwc = testsupport::MakeScratchFolder("voice_join") + kRogerWilcoJoinFileName;
        DeleteFileAt(rwc);
    }
    std::string Written() { return testsupport::ReadFileBytes(rwc); }

    TSettings settings;
    std::string rwc;
    testsupport::FakeShell shell;
    testsupport::ScriptedPrompt prompt;
};

TEST_F(VoiceJoinTest, RogerWilcoFileWrittenWholeAndOpened)
{
    TVoiceJoiner joiner(settings, rwc, shell, prompt);
    // A voice text of the form host/channel becomes one "/join1" command line ending in CRLF. The
    // shell is then asked to open the join file itself.
    joiner.JoinVoiceChannel("rw.example.net/122.800");
    EXPECT_EQ(Written(), "/join1 rw.example.net/122.800\r\n");
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].target, rwc);

    TVoiceServer server{"", "rw.example.net", "", "RW", "1", "R"};
    // For a server of type "R", the channel's own leading slash joins address and name. The file
    // is rewritten, not appended to, so it holds only this command.
    joiner.JoinServerChannel(server, "/lobby.chat", 2);
    EXPECT_EQ(Written(), "/join1 rw.example.net/lobby.chat\r\n");

    // The CR and LF inside the voice text are removed, leaving one command line.
    joiner.JoinVoiceChannel("rw.example.net/x\r\n/quit");  // no second command line
    EXPECT_EQ(Written(), "/join1 rw.example.net/x/quit\r\n");
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(VoiceJoinTest, TeamSpeakUrls)
{
    TVoiceJoiner joiner(settings, rwc, shell, prompt);
    TVoiceServer server{"", "ts.example.net:8767", "", "TS", "1", "T"};
    joiner.JoinServerChannel(server, "EDDF_TWR", 2);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].target, "teamspeak://ts.example.net:8767?nickname=?loginname=?password=?channel=EDDF_TWR");

    // IVAO needs a login and a password.
    joiner.JoinServerChannel(server, "EDDF_TWR", kIvaoNetwork);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text,
              "To join any IVAO TeamSpeak Server id and password are reequired\r\rPlease provide this "
              "information in the \"Options->Connection Parameters\" menu");
    settings.TeamSpeakLogin = "123456";
    settings.TeamSpeakPassword = "secret";
    settings.TeamSpeakNickname = "Joe";
    // Once a login is set, a host in that network's domain gets nickname, login and password in
    // the URL.
    joiner.JoinVoiceChannel("eu2v.ivao.aero/LFPG_TWR");
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[1].target,
              "teamspeak://eu2v.ivao.aero?nickname=Joe?loginname=123456?password=secret?channel=LFPG_TWR");

    TVoiceServer closed{"", "ts.example.net", "", "Closed", "0", "T"};
    // A server whose clientsAllowed field is "0" is refused with a message naming its name field.
    // Nothing is handed over, so the count stays at two.
    joiner.JoinServerChannel(closed, "X", 2);
    EXPECT_EQ(prompt.shown.back().text, "Sorry, no joining allowed at the Closed server");
    EXPECT_EQ(shell.requests.size(), 2u);
}

TEST_F(VoiceJoinTest, AFailedHandOverNamesTheVoiceProgram)
{
    TVoiceJoiner joiner(settings, rwc, shell, prompt);
    shell.succeed = false;
    shell.failure = "No application is associated with this file";
    // On a shell failure, the message names the program that fits the server's type and adds the
    // shell's own failure text in parentheses. One case is checked for each type.
    joiner.JoinServerChannel(TVoiceServer{"", "ts.example.net", "", "TS", "1", "T"}, "EDDF_TWR", 2);
    joiner.JoinVoiceChannel("rw.example.net/122.800");
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].text,
              "TeamSpeak is not installed or could not be started (No application is associated with this file)");
    EXPECT_EQ(prompt.shown[1].text,
              "Roger Wilco is not installed or could not be started (No application is associated with this file)");
}

TEST_F(VoiceJoinTest, HostileVoiceTextNeverGetsTheLogin)
{
    settings.TeamSpeakLogin = "123456";
    settings.TeamSpeakPassword = "secret";
    TVoiceJoiner joiner(settings, rwc, shell, prompt);
    // The domain appears only in the channel, as the start of a longer host, or as the end of a
    // longer label. Each is taken as a join file command, and the target never carries the
    // password.
    for (const char* voice : {"evil.test/ivao.aero", "ivao.aero.evil.test/x", "evilivao.aero/x"}) {
        joiner.JoinVoiceChannel(voice);
        ASSERT_FALSE(shell.requests.empty());
        EXPECT_EQ(shell.requests.back().target.find("secret"), std::string::npos) << voice;
        EXPECT_EQ(shell.requests.back().target, rwc) << voice;
    }
    // Hosts that only look as if they ended in the domain: the URL's real
    // host would be the part before "?" or "#". Refused, nothing handed over.
    const std::size_t handed = shell.requests.size();
    // Hosts with "?", "#", "@", a space or a port that is not all digits are refused. The message
    // names everything before the first "/", and the request count must not change.
    for (const char* voice : {"evil.example?.ivao.aero/atc", "evil.example#.ivao.aero/atc", "evil@x.ivao.aero/atc",
                              "a b.ivao.aero/atc", "ts.ivao.aero:80x/atc"}) {
        prompt.shown.clear();
        joiner.JoinVoiceChannel(voice);
        ASSERT_EQ(prompt.shown.size(), 1u) << voice;
        const std::string text = voice;
        EXPECT_EQ(prompt.shown[0].text, "The voice server " + text.substr(0, text.find('/')) + " is not a valid host name");
    }
    EXPECT_EQ(shell.requests.size(), handed);
}

TEST_F(VoiceJoinTest, EveryValueOfTheTeamSpeakUrlStaysOneValue)
{
    settings.TeamSpeakNickname = "Jo \"Ace\"";
    settings.TeamSpeakLogin = "a&b";
    settings.TeamSpeakPassword = "p?w=%";
    TVoiceJoiner joiner(settings, rwc, shell, prompt);
    // Each value is percent-encoded: space as %20, quote as %22, & as %26, ? as %3F, = as %3D, %
    // as %25. A channel holding "?password=" therefore stays one channel value, and the port stays
    // with the host.
    joiner.JoinVoiceChannel("ts.ivao.aero:9000/Tower & Ground");
    joiner.JoinVoiceChannel("ts.ivao.aero/x?password=evil");
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[0].target,
              "teamspeak://ts.ivao.aero:9000?nickname=Jo%20%22Ace%22?loginname=a%26b?password=p%3Fw%3D%25"
              "?channel=Tower%20%26%20Ground");
    EXPECT_EQ(shell.requests[1].target.substr(shell.requests[1].target.find("?channel=")),
              "?channel=x%3Fpassword%3Devil");
    // Letters, digits, "-", "_", "." and "~" pass unchanged. A byte at or above 0x80 and "/" are
    // encoded.
    EXPECT_EQ(EncodeUrlValue("A-z_0.9~\xE9/"), "A-z_0.9~%E9%2F");
}

TEST_F(VoiceJoinTest, ATeamSpeakServerOfTheLoadedDataGetsTheLoginByItsOwnAddress)
{
    settings.TeamSpeakLogin = "123456";
    settings.TeamSpeakPassword = "secret";
    TNetworkData data;
    data.CurrentNetwork = kIvaoNetwork;
    data.VoiceServerCount[kIvaoNetwork] = 2;
    data.VoiceServers[kIvaoNetwork][1] = TVoiceServer{"", "5.135.66.181:8767", "Paris", "FR", "1", "T"};
    data.VoiceServers[kIvaoNetwork][2] = TVoiceServer{"", "rw.example.net", "", "RW", "1", "R"};
    // The joiner is given the loaded data. A voice text whose host matches a server of the current
    // network, port left out, is handed over with that server's full address and the login. A type
    // "R" server still goes through the join file.
    TVoiceJoiner joiner(settings, rwc, shell, prompt, data);
    joiner.JoinVoiceChannel("5.135.66.181/LFPG_TWR");
    joiner.JoinVoiceChannel("rw.example.net/122.800");
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[0].target,
              "teamspeak://5.135.66.181:8767?nickname=?loginname=123456?password=secret?channel=LFPG_TWR");
    EXPECT_EQ(shell.requests[1].target, rwc);
    EXPECT_TRUE(prompt.shown.empty());
}

// The IVAO login goes to IVAO's servers only: another network's TeamSpeak
// server, from its page or named in a voice text, is joined without it.
TEST_F(VoiceJoinTest, TheIvaoLoginStaysWithIvao)
{
    settings.TeamSpeakLogin = "123456";
    settings.TeamSpeakPassword = "secret";
    TNetworkData data;
    // Current network 4 has a custom "T" server, and that server gets no login whether reached
    // from a voice text or from its page. A server from kIvaoNetwork's loaded list, or a host in
    // its domain, gets the login even when joined from network 4.
    data.CurrentNetwork = 4;
    data.VoiceServerCount[4] = 1;
    data.VoiceServers[4][1] = TVoiceServer{"", "ts.custom.example:8767", "Custom", "CU", "1", "T"};
    data.VoiceServerCount[kIvaoNetwork] = 1;
    data.VoiceServers[kIvaoNetwork][1] = TVoiceServer{"", "5.135.66.181:8767", "Paris", "FR", "1", "T"};
    TVoiceJoiner joiner(settings, rwc, shell, prompt, data);
    joiner.JoinVoiceChannel("ts.custom.example/EDDF_TWR");
    joiner.JoinServerChannel(data.VoiceServers[4][1], "EDDF_TWR", 4);
    // IVAO's own, even from another page: its loaded list, its domain.
    joiner.JoinServerChannel(data.VoiceServers[kIvaoNetwork][1], "LFPG_TWR", 4);
    joiner.JoinServerChannel(TVoiceServer{"", "eu1.ivao.aero", "", "EU", "1", "T"}, "LFPG_APP", 4);
    ASSERT_EQ(shell.requests.size(), 4u);
    const std::string bare = "teamspeak://ts.custom.example:8767?nickname=?loginname=?password=?channel=EDDF_TWR";
    EXPECT_EQ(shell.requests[0].target, bare);
    EXPECT_EQ(shell.requests[1].target, bare);
    EXPECT_EQ(shell.requests[2].target,
              "teamspeak://5.135.66.181:8767?nickname=?loginname=123456?password=secret?channel=LFPG_TWR");
    EXPECT_EQ(shell.requests[3].target,
              "teamspeak://eu1.ivao.aero?nickname=?loginname=123456?password=secret?channel=LFPG_APP");
    EXPECT_TRUE(prompt.shown.empty());
}

// Hosts with empty labels or stray hyphens, and channels that would add a
// command to the join file, are refused with a message; nothing is written
// or handed over.
TEST_F(VoiceJoinTest, HostsAndChannelsThatAreNotPlainAreRefused)
{
    settings.TeamSpeakLogin = "123456";
    settings.TeamSpeakPassword = "secret";
    TVoiceJoiner joiner(settings, rwc, shell, prompt);
    // The rejected hosts have an empty label, a leading or trailing dot, a hyphen at a label's
    // edge, an underscore, or a 64-character label. Each is refused with a message naming the
    // host.
    const std::string hosts[] = {"evil.example..ivao.aero", ".ivao.aero", "..", "-.-", "a-.example", "-a.example",
                                 "host.example.", "a_b.example", std::string(64, 'a') + ".example"};
    for (const std::string& host : hosts) {
        prompt.shown.clear();
        joiner.JoinVoiceChannel(host + "/chan");
        ASSERT_EQ(prompt.shown.size(), 1u) << host;
        EXPECT_EQ(prompt.shown[0].text, "The voice server " + host + " is not a valid host name");
    }
    // The host ".." is refused like those above. Its message is not checked.
    joiner.JoinVoiceChannel("../../x/chan");
    const struct {
        std::string voice, channel;
    } channels[] = {
        {"rw.example.net/a\" /join2 b", "a\" /join2 b"},
        {"rw.example.net/a /join2 b", "a /join2 b"},
        {"rw.example.net/a \r/join2 b", "a \r/join2 b"},
        {"rw.example.net/it's", "it's"},
    };
    // For a join-file server, a channel holding a quote, a space before "/join2", a CR or an
    // apostrophe is refused, because it could end the command or start another one.
    for (const auto& c : channels) {
        prompt.shown.clear();
        joiner.JoinVoiceChannel(c.voice);
        ASSERT_EQ(prompt.shown.size(), 1u) << c.voice;
        EXPECT_EQ(prompt.shown[0].text, "The voice channel " + c.channel + " is not a valid channel name");
    }
    prompt.shown.clear();
    // Refusals give a message and nothing more: no request is handed over and the join file is
    // never created.
    joiner.JoinServerChannel(TVoiceServer{"", "rw.example.net", "", "RW", "1", "R"}, "/a /join2 b", 2);
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_FALSE(testsupport::FileExists(rwc));

    // A Roger Wilco server's address goes into the join file as well.
    for (const char* address : {"rw.example.net/x /join2 y", "rw.example.net /join2 y", "http://a b"}) {
        prompt.shown.clear();
        joiner.JoinServerChannel(TVoiceServer{"", address, "", "RW", "1", "R"}, "/lobby", 2);
        ASSERT_EQ(prompt.shown.size(), 1u) << address;
        EXPECT_EQ(prompt.shown[0].text,
                  "The voice server " + std::string(address).substr(address[0] == 'h' ? 7 : 0) + " is not a valid host name");
    }
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_FALSE(testsupport::FileExists(rwc));

    // Plain ones still pass.
    for (const char* voice : {"a-b.c1.example/x", "5.135.66.181:8767/LFPG_TWR", "localhost/x y", "rw.example.net/a/b"})
        joiner.JoinVoiceChannel(voice);
    EXPECT_EQ(shell.requests.size(), 4u);
    EXPECT_EQ(Written(), "/join1 rw.example.net/a/b\r\n");
    joiner.JoinServerChannel(TVoiceServer{"", "http://rw.example.net:81", "", "RW", "1", "R"}, "/lobby", 2);
    EXPECT_EQ(Written(), "/join1 http://rw.example.net:81/lobby\r\n");
}

// TeamSpeak channels as real servers name them: the URL carries the channel
// encoded, so an apostrophe or " / " changes nothing but the channel.
TEST_F(VoiceJoinTest, TeamSpeakChannelsAreJoinedAsTheServerNamesThem)
{
    settings.TeamSpeakLogin = "123456";
    settings.TeamSpeakPassword = "secret";
    TNetworkData data;
    data.CurrentNetwork = 2;
    data.VoiceServerCount[2] = 1;
    // Current network 2 lists a "T" server with a port. The voice text host matches it, so its URL
    // gets port 8767 but no login, because it is not in kIvaoNetwork's domain.
    data.VoiceServers[2][1] = TVoiceServer{"", "ts.example.net:8767", "", "TS", "1", "T"};
    TVoiceJoiner joiner(settings, rwc, shell, prompt, data);
    joiner.JoinServerChannel(data.VoiceServers[2][1], "Pilot's Ground", 2);
    joiner.JoinServerChannel(TVoiceServer{"", "eu1.ivao.aero", "", "EU", "1", "T"}, "Approach / Departure", kIvaoNetwork);
    // Only the first "/" separates host from channel, so " / Videos" stays part of the channel and
    // is encoded.
    joiner.JoinVoiceChannel("ts.example.net/Musica / Videos");  // an ATIS voice text
    joiner.JoinVoiceChannel("eu1.ivao.aero/\"Quoted\" 'one'");
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(shell.requests.size(), 4u);
    EXPECT_EQ(shell.requests[0].target,
              "teamspeak://ts.example.net:8767?nickname=?loginname=?password=?channel=Pilot%27s%20Ground");
    EXPECT_EQ(shell.requests[1].target, "teamspeak://eu1.ivao.aero?nickname=?loginname=123456?password=secret"
                                        "?channel=Approach%20%2F%20Departure");
    EXPECT_EQ(shell.requests[2].target,
              "teamspeak://ts.example.net:8767?nickname=?loginname=?password=?channel=Musica%20%2F%20Videos");
    EXPECT_EQ(shell.requests[3].target, "teamspeak://eu1.ivao.aero?nickname=?loginname=123456?password=secret"
                                        "?channel=%22Quoted%22%20%27one%27");
    // All four joins are type "T" and go out as URLs, so the join file is never written.
    EXPECT_FALSE(testsupport::FileExists(rwc));
}

}  // namespace
