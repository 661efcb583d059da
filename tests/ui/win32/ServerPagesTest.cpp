// The servers and voice pages in the real main window under Wine: loopback
// servers pinged through icmp.dll, vACC rows opening their sites, the voice
// tree read from our TeamSpeak query peer and the fake network's base-station
// page (and their faults), the joins from the page, and "Ping Parameters".
#include <windows.h>

#include <gtest/gtest.h>

#include "base/TextUtils.h"
#include "data/GlobalUnit.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/TeamSpeakQuery.h"
#include "ui/VoiceLoad.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/PingUnit.h"

namespace orvalink {
namespace {

// Three tries with a 2000 ms time-out; "Unchecked" holds colon-ended server idents, so B2 starts
// left out of ping-all.
const char* const kIni =
    "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n"
    "[PingParameters]\r\nPing Tries=3\r\nTime Out=2000\r\nUnchecked=B2:\r\n";

// Row 0 of the server data is the empty row that SetUp puts there, so the first server added is
// row 1 and the count is the size less one: after three adds the size is 4 and the count 3.
void AddServer(TNetworkData& data, const char* ident, const char* host, const char* location, const char* users) {
    std::vector<std::string> row(kServerColumns);
    row[scIdent] = ident;
    row[scHost] = host;
    row[scLocation] = location;
    row[scConnections] = users;
    row[scName] = std::string(ident) + " server";
    data.ServerData.push_back(row);
    data.ServerCount = static_cast<int>(data.ServerData.size()) - 1;
}

// The count is raised before use, so the first voice server of a network goes to index 1 and index
// 0 is left empty.
void AddVoiceServer(TNetworkData& data, int network, const char* address, const char* location, const char* name,
                    const char* type) {
    const int k = ++data.VoiceServerCount[static_cast<std::size_t>(network)];
    data.VoiceServers[network][k] = TVoiceServer{"", address, location, name, "1", type};
}

// Opens the real main window and resets the global network data to a single empty row 0; TearDown
// resets it again so no test sees another's servers.
class ServerPages : public ::testing::Test {
protected:
    void SetUp() override {
        folder = maintest::RunFolder("serverpages", kIni);
        main = std::make_unique<TMainF>(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
        ASSERT_TRUE(main->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_TRUE(maintest::Settle(*main));
        ASSERT_FALSE(main->TerminationRequested());
        NetworkData = TNetworkData{};
        NetworkData.ServerData.assign(1, std::vector<std::string>(kServerColumns));
    }
    void TearDown() override {
        // A test may close the window itself, so it is closed here only while it still exists.
        if (main && IsWindow(main->Handle())) SendMessageA(main->Handle(), WM_CLOSE, 0, 0);
        main.reset();
        maintest::DropQuit();
        NetworkData = TNetworkData{};
    }
    std::vector<std::string> Texts(const std::vector<HTREEITEM>& nodes) {
        std::vector<std::string> out;
        for (HTREEITEM node : nodes) out.push_back(main->VoicePage().TreeView1().NodeText(node));
        return out;
    }
    // Returns the messages shown since the last call and clears them, so each check sees only its
    // own.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& s : prompt.shown) out.push_back(s.text);
        prompt.shown.clear();
        return out;
    }

    std::string folder;
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    std::unique_ptr<TMainF> main;
};

// A message posted to the main window a moment from now, while a wait pumps.
HWND gLaterTarget = nullptr;
// Only one post is held: a second PostSoon before the first timer fires replaces the message to be
// sent.
UINT gLaterMessage = 0;
WPARAM gLaterParam = 0;
// Fires once and kills its timer; a timer with no window runs only when a loop on this thread
// dispatches, as the waits under test do.
void CALLBACK PostLater(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    PostMessageA(gLaterTarget, gLaterMessage, gLaterParam, 0);
}
void PostSoon(HWND main, UINT msg, WPARAM wParam, UINT delay = 300) {
    gLaterTarget = main;
    gLaterMessage = msg;
    gLaterParam = wParam;
    SetTimer(nullptr, 0, delay, &PostLater);
}
void PressEscSoon(HWND main, UINT delay = 300) { PostSoon(main, WM_KEYDOWN, VK_ESCAPE, delay); }

// A panel holds a time when its text is non-empty and made of digits only.
bool IsTime(const std::string& text) {
    int ms = -1;
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && (ms = std::stoi(text)) >= 0;
}

// B2 starts unchecked from the settings, while B stays checked because the match is on the whole
// entry "B2:". The panels show the location with a leading space and no count for "0", and the
// status bar adds 12 + 0 + 3 = 15 connections.
TEST_F(ServerPages, PingOfLoopbackFillsThePanels) {
    AddServer(NetworkData, "A1", "127.0.0.1", "Here", "12");
    AddServer(NetworkData, "B2", "127.0.0.1", "There", "0");
    AddServer(NetworkData, "B", "127.0.0.1", "Elsewhere", "3");
    TNetworkServersPage& page = main->ServersPage();
    page.BuildServersPage(NetworkData);
    ASSERT_EQ(page.RowCount(), 3);
    EXPECT_EQ(page.LocationText(1), " Here");
    EXPECT_EQ(page.AddressText(2), "127.0.0.1");
    EXPECT_EQ(page.ConnectionsText(1), "12");
    EXPECT_EQ(page.ConnectionsText(2), "");  // "0" shows nothing
    EXPECT_TRUE(page.CheckBox(1)->Checked());
    EXPECT_FALSE(page.CheckBox(2)->Checked());
    EXPECT_TRUE(page.CheckBox(3)->Checked());  // "B2:" is no entry for B
    EXPECT_EQ(page.ServerButton(1).Hint(), "Press to display A1 response times");

    page.PingBtnClick();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(main->PageControl1().ActivePage(), kServersPage);
    for (int row : {1, 3}) {
        for (int t = 1; t <= 3; ++t) {
            EXPECT_TRUE(IsTime(page.TryPanel(row, t).Text())) << row << "/" << t << ": " << page.TryPanel(row, t).Text();
            EXPECT_EQ(page.TryPanel(row, t).Color(), kPingLime);
        }
        // Three tries fill panels 1 to 3, so panel 4 stays empty.
        EXPECT_TRUE(page.TryPanel(row, 4).Text().empty());
        EXPECT_TRUE(IsTime(page.AveragePanel(row).Text()));
        EXPECT_EQ(page.AveragePanel(row).Color(), kPingLime);
    }
    EXPECT_TRUE(page.TryPanel(2, 1).Text().empty());  // unchecked: left out
    EXPECT_TRUE(page.AveragePanel(2).IsButtonFace());
    EXPECT_EQ(main->StatusBar1().PanelText(1), " 3 servers online, 15 connections");
    EXPECT_TRUE(IsWindowEnabled(page.PingBtn().Handle()));

    // A row's own button pings it even when it is left out of ping-all.
    page.ServerButtonClick(2);
    // The row's own button pings B2 although ping-all leaves it out.
    EXPECT_TRUE(IsTime(page.AveragePanel(2).Text()));
    EXPECT_NE(main->StatusBar1().PanelText(1).find("servers online"), std::string::npos);

    // Unchecking and checking again keeps "Unchecked" exact.
    page.CheckBox(1)->Click();
    // Unchecking A1 appends "A1:" after "B2:"; checking B2 again then removes just its entry.
    EXPECT_EQ(main->Settings().PingUnchecked, "B2:A1:");
    page.CheckBox(2)->Click();
    EXPECT_EQ(main->Settings().PingUnchecked, "A1:");
}

TEST_F(ServerPages, PingAbortedWithEsc) {
    for (int i = 0; i < 4; ++i) AddServer(NetworkData, ("S" + std::to_string(i)).c_str(), "127.0.0.1", "x", "1");
    TNetworkServersPage& page = main->ServersPage();
    page.BuildServersPage(NetworkData);
    // The run pumps first thing once it is under way.
    PostMessageA(main->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    // The Esc is queued before the run starts, so the first pump ends it before the last row is
    // pinged; the button is enabled again and no activity is left running.
    page.PingBtnClick();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Pinging aborted"}));
    EXPECT_TRUE(page.AveragePanel(4).Text().empty());
    EXPECT_TRUE(IsWindowEnabled(page.PingBtn().Handle()));
    EXPECT_EQ(main->ActivityState(), 0);
}

TEST_F(ServerPages, BookingRowsOpenTheirSites) {
    NetworkData.BookingMode = true;
    AddServer(NetworkData, "vACC North", "www.north.example ", "North vACC", "");
    AddServer(NetworkData, "vACC Tiny", "a.b", "Tiny", "");
    TNetworkServersPage& page = main->ServersPage();
    page.BuildServersPage(NetworkData);
    EXPECT_EQ(page.CheckBox(1), nullptr);
    EXPECT_EQ(page.ServerButton(1).Hint(), "Press to visit website");
    page.ServerButtonClick(1);
    page.ServerButtonClick(2);  // 4 characters or fewer: nothing to open
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].target, "http://www.north.example");
    EXPECT_EQ(main->ActivityState(), 0);
    EXPECT_FALSE(IsWindowEnabled(page.PingBtn().Handle()));
    EXPECT_FALSE(page.HeadingsShown());
    NetworkData.BookingMode = false;
    page.BuildServersPage(NetworkData);
    EXPECT_TRUE(page.HeadingsShown());
}

// Adds the fake network for the base-station pages and three voice servers on network 3 of types
// T, R and X, with TeamSpeak nickname, login and password for the join address.
class VoicePages : public ServerPages {
protected:
    void SetUp() override {
        ServerPages::SetUp();
        ASSERT_TRUE(fakenet.Start("fakenet_peer")) << fakenet.Error();
        NetworkData.CurrentNetwork = 3;
        AddVoiceServer(NetworkData, 3, "127.0.0.1", "Lyon", "TS One", "T");
        AddVoiceServer(NetworkData, 3, "127.0.0.1", "unknown", "RW One", "R");
        AddVoiceServer(NetworkData, 3, "127.0.0.1", "", "Odd One", "X");
        main->VoiceLoader().RogerWilcoPort = fakenet.Port();
        main->Settings().TeamSpeakNickname = "Joe";
        main->Settings().TeamSpeakLogin = "123456";
        main->Settings().TeamSpeakPassword = "secret";
        main->VoicePage().FillVoiceServers(NetworkData);
    }
    // Starts the query peer in a mode and points the page at it.
    void QueryPeer(const char* mode) {
        ASSERT_TRUE(ts.Start("ts_peer", {mode})) << ts.Error();
        main->VoiceLoader().QueryPort = std::to_string(ts.Port());
    }
    void Choose(int index) {
        main->VoicePage().RWServerCB().SetSelectedIndex(index);
        main->VoicePage().RWServerCBChange(true);
    }
    // at() fails the test with an exception if the tree has fewer roots.
    HTREEITEM Root(int index) { return main->VoicePage().TreeView1().Roots().at(static_cast<std::size_t>(index)); }

    testsupport::PeerProcess fakenet, ts;
};

TEST_F(VoicePages, TeamSpeakAndRogerWilcoTreesAndJoins) {
    TVoiceServersPage& page = main->VoicePage();
    winui::TreeView& tree = page.TreeView1();
    // Three servers plus a final "none" entry, which is chosen at start, so the tree shows the
    // eight guidance lines.
    ASSERT_EQ(page.RWServerCB().Count(), 4);
    EXPECT_EQ(page.RWServerCB().ItemText(3), "---  N O N E   ---");
    EXPECT_EQ(Texts(tree.Roots()), (std::vector<std::string>{"", "", "", "", "", "No Voice Server is selected", "",
                                                             "To select a Server use the drop-down list on the right"}));
    page.RWJoinClick();  // nothing selected: nothing happens
    EXPECT_TRUE(shell.requests.empty());

    QueryPeer("split");
    Choose(0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Texts(tree.Roots()), (std::vector<std::string>{"Lobby", "EDDF Approach", "118.700"}));
    EXPECT_EQ(Texts(tree.Children(Root(1))), (std::vector<std::string>{"Pilot One"}));
    EXPECT_EQ(tree.NodeImage(Root(0)), kTeamSpeakChannelImage);
    EXPECT_EQ(page.GroupCaption(), "TS One ( Location: Lyon) TeamSpeak Voice Server");
    EXPECT_EQ(main->TopLbl(), "TS One Voice Server");
    EXPECT_EQ(page.RwIpText(), "127.0.0.1");
    EXPECT_EQ(page.JoinGlyph(), kTeamSpeakChannelImage);
    EXPECT_EQ(main->PageControl1().ActivePage(), kVoicePage);
    // Two members in three channels, as the query peer reports them.
    EXPECT_EQ(main->StatusBar1().PanelText(1), " 2 connected in 3 channels");
    EXPECT_EQ(main->ActivityState(), 0);

    // A member selects its channel.
    tree.Select(tree.Children(Root(1)).at(0));
    // A member selects its channel, so the join names "EDDF Approach", the space percent-encoded
    // as %20.
    page.RWJoinClick();
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].target,
              "teamspeak://127.0.0.1?nickname=Joe?loginname=123456?password=secret?channel=EDDF%20Approach");

    // The voice server's ping fills the voice page's panels.
    page.PingRwBtnClick();
    // The voice server's ping runs the configured three tries.
    EXPECT_TRUE(Shown().empty());
    for (int t = 1; t <= 3; ++t) EXPECT_TRUE(IsTime(page.PingPanel(t).Text())) << t;
    EXPECT_TRUE(IsTime(page.PingAveragePanel().Text()));

    Choose(1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Texts(tree.Roots()), (std::vector<std::string>{"/122.800", "/lobby.chat.room"}));
    EXPECT_EQ(Texts(tree.Children(Root(0))), (std::vector<std::string>{"Alice", "Bob"}));
    EXPECT_EQ(Texts(tree.Children(Root(1))), (std::vector<std::string>{"Carol"}));
    EXPECT_EQ(page.GroupCaption(), "RW One Roger Wilco Voice Server");
    // The Roger Wilco load from the fake network's base-station page clears the TeamSpeak ping
    // panels.
    EXPECT_TRUE(page.PingPanel(1).Text().empty());  // a load clears the ping panels
    tree.Select(Root(1));
    page.RWJoinClick();
    ASSERT_EQ(shell.requests.size(), 2u);
    // Joining writes tmp.rwc in the program folder with a join line for the chosen channel and
    // asks the shell to open it, by a lower-cased path.
    EXPECT_EQ(shell.requests[1].target, LowerCase(folder) + "tmp.rwc");
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "tmp.rwc"), "/join1 127.0.0.1/lobby.chat.room\r\n");

    Choose(2);
    // Type X is refused with a message and leaves the previous tree.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"This Voice Server type is not supported"}));
    EXPECT_EQ(Texts(tree.Roots()), (std::vector<std::string>{"/122.800", "/lobby.chat.room"}));

    Choose(3);
    // "None" brings back the eight guidance lines and clears the top label.
    EXPECT_EQ(tree.Roots().size(), 8u);
    EXPECT_EQ(main->TopLbl(), "RW server not selected");
}

TEST_F(VoicePages, QueryPeerFaults) {
    TVoiceServersPage& page = main->VoicePage();
    QueryPeer("slow");
    Choose(0);
    EXPECT_TRUE(Shown().empty());
    ASSERT_EQ(page.TreeView1().Roots().size(), 3u);
    ts.Stop();

    // A server that never says "OK" ends after the time-out; the tree stays.
    QueryPeer("nook");
    // The peer never says "OK", so a one-second time-out is used to end the wait quickly; the
    // earlier tree stays.
    main->VoiceLoader().QueryTimeoutMs = 1000;
    Choose(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{kTeamSpeakTimeoutText}));
    EXPECT_EQ(page.TreeView1().Roots().size(), 3u);
    EXPECT_EQ(main->ActivityState(), 0);
    ts.Stop();

    QueryPeer("cut");
    Choose(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"The TeamSpeak server 127.0.0.1 closed the connection"}));
    ts.Stop();

    // A refusal ends the query at once with the server's own words (the
    // full time-out again, which the refusal must not wait for); a server
    // ending its lines with a bare LF is read as any other.
    main->VoiceLoader().QueryTimeoutMs = 60000;
    // The long time-out shows that the refusal does not wait for it.
    QueryPeer("error");
    Choose(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"The TeamSpeak server 127.0.0.1 answered:\rERROR, not logged in"}));
    EXPECT_EQ(page.TreeView1().Roots().size(), 3u);
    ts.Stop();
    QueryPeer("lf");
    Choose(0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Texts(page.TreeView1().Roots()), (std::vector<std::string>{"Lobby", "EDDF Approach", "118.700"}));
    // The port is kept before Stop so the next query aims at a port where nobody listens; the
    // refused connect reports 10061, Winsock's connection refused.
    const int port = ts.Port();
    ts.Stop();

    // Nobody listens any more.
    main->VoiceLoader().QueryPort = std::to_string(port);
    Choose(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Unable to connect. Error #10061", "Cannot connect to 127.0.0.1"}));

    // Esc while the slow peer answers: the query ends without a warning.
    main->VoiceLoader().QueryTimeoutMs = kTeamSpeakQueryTimeoutMs;
    // The Esc is posted 300 ms after the slow query starts, while it waits for the answer.
    QueryPeer("slow");
    PressEscSoon(main->Handle());
    Choose(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"TeamSpeak channel data downloading aborted"}));
    EXPECT_EQ(main->ActivityState(), 0);
    EXPECT_TRUE(IsWindowEnabled(page.RWServerCB().Handle()));

    // Esc already waiting when the query starts: it never connects.
    const std::string status = main->StatusBar1().PanelText(1);
    // Already queued when the query starts, the Esc ends it before it connects, so the status bar
    // keeps its earlier text.
    PostMessageA(main->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    Choose(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"TeamSpeak channel data downloading aborted"}));
    EXPECT_EQ(main->StatusBar1().PanelText(1), status);
    EXPECT_EQ(main->ActivityState(), 0);
    EXPECT_TRUE(IsWindowEnabled(page.RWServerCB().Handle()));
}

// The TeamSpeak tree loads, then a cut base-station page fails; the join still goes to the
// TeamSpeak server and no tmp.rwc is written.
TEST_F(VoicePages, AfterAFailedLoadJoinStaysWithTheServerTheTreeCameFrom) {
    TVoiceServersPage& page = main->VoicePage();
    QueryPeer("normal");
    Choose(0);
    ASSERT_EQ(page.TreeView1().Roots().size(), 3u) << ::testing::PrintToString(Shown()) << " status " << main->StatusBar1().PanelText(1);
    testsupport::HttpGetText(fakenet.Port(), "/control/cut/on");
    Choose(1);  // the base station's page fails: the TeamSpeak tree stays
    testsupport::HttpGetText(fakenet.Port(), "/control/cut/off");
    ASSERT_EQ(Shown().size(), 1u);
    ASSERT_EQ(page.TreeView1().Roots().size(), 3u);
    page.TreeView1().Select(Root(1));
    page.RWJoinClick();
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].target,
              "teamspeak://127.0.0.1?nickname=Joe?loginname=123456?password=secret?channel=EDDF%20Approach");
    EXPECT_FALSE(testsupport::FileExists(folder + "tmp.rwc"));
}

TEST_F(VoicePages, ANewLoadKeepsTheChosenServerWhileItIsListed) {
    TVoiceServersPage& page = main->VoicePage();
    // Entry 1 now differs from the others by address, so the choice can be found again by address.
    NetworkData.VoiceServers[3][1][vsAddress] = "ts.example";  // the addresses tell the entries apart
    page.FillVoiceServers(NetworkData);
    Choose(1);
    ASSERT_EQ(page.TreeView1().Roots().size(), 2u);
    // The same IVAO list again: the choice and its tree stay, nothing is read.
    page.FillVoiceServers(NetworkData);
    // Combo index 1 is voice entry 2, since entries start at 1; refilling with the same list keeps
    // it and its tree without a new read.
    EXPECT_EQ(page.RWServerCB().SelectedIndex(), 1);
    EXPECT_EQ(page.TreeView1().Roots().size(), 2u);
    // The chosen address is gone from the list: no server, the guidance lines.
    NetworkData.VoiceServers[3][2][vsAddress] = "other.example";
    NetworkData.VoiceServers[3][3][vsAddress] = "odd.example";
    page.FillVoiceServers(NetworkData);
    EXPECT_EQ(page.RWServerCB().SelectedIndex(), page.RWServerCB().Count() - 1);
    EXPECT_EQ(page.TreeView1().Roots().size(), 8u);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(VoicePages, ClosingDuringAQueryClosesOnceItHasUnwound) {
    QueryPeer("slow");
    // WM_CLOSE arrives while the slow query pumps; the window must outlive the query.
    PostSoon(main->Handle(), WM_CLOSE, 0);
    Choose(0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(IsWindow(main->Handle()));
    MSG pending;
    // Dispatches all that is queued except WM_QUIT, which stays in the queue; the deferred close
    // then destroys the window.
    while (PeekMessageA(&pending, nullptr, 0, WM_QUIT - 1, PM_REMOVE) ||
           PeekMessageA(&pending, nullptr, WM_QUIT + 1, 0xFFFF, PM_REMOVE))
        DispatchMessageA(&pending);
    EXPECT_FALSE(IsWindow(main->Handle()));
}

// A base station's address from the voice list is asked for only when it is
// a plain host name: anything else would have the request name another.
TEST_F(VoicePages, ABaseStationAddressThatIsNoPlainHostIsRefused) {
    // "a b" holds a space, so it is no plain host name and no request is made.
    AddVoiceServer(NetworkData, 3, "a b", "", "Odd Address", "R");
    main->VoicePage().FillVoiceServers(NetworkData);
    Choose(3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"The voice server a b is not a valid host name"}));
    EXPECT_EQ(main->VoicePage().TreeView1().Roots().size(), 8u);
    EXPECT_EQ(main->ActivityState(), 0);
}

TEST_F(VoicePages, BaseStationPageFaults) {
    TVoiceServersPage& page = main->VoicePage();
    // Esc already waiting when the download starts: nothing is fetched.
    PostMessageA(main->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    // The Esc is queued before the download starts, so nothing is fetched and the guidance lines
    // stay.
    Choose(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"RW channel data downloading aborted"}));
    EXPECT_EQ(page.TreeView1().Roots().size(), 8u);

    testsupport::HttpGetText(fakenet.Port(), "/control/slow/on");
    // The Esc at 100 ms falls inside the 300 ms pause.
    PressEscSoon(main->Handle(), 100);  // the slow page pauses 300 ms before its body
    Choose(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"RW channel data downloading aborted"}));
    EXPECT_EQ(page.TreeView1().Roots().size(), 8u);
    testsupport::HttpGetText(fakenet.Port(), "/control/slow/off");

    // A page cut off half-way is a failed transfer: the tree stays.
    testsupport::HttpGetText(fakenet.Port(), "/control/cut/on");
    Choose(1);
    const std::vector<std::string> cut = Shown();
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut[0].find("\rRW server channel data not loaded"), std::string::npos) << cut[0];
    EXPECT_EQ(page.TreeView1().Roots().size(), 8u);
    testsupport::HttpGetText(fakenet.Port(), "/control/cut/off");

    // A page without end stops at the page's limit: the reason, no file
    // left behind, the tree as it was, the page usable again.
    testsupport::HttpGetText(fakenet.Port(), "/control/endless/on");
    // The endless page stops at kMaxRogerWilcoPageBytes, its partial channel.tmp is removed, and
    // the page can be loaded again.
    Choose(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{TooLargeReason(kMaxRogerWilcoPageBytes) +
                                                 "\rRW server channel data not loaded"}));
    EXPECT_EQ(GetFileAttributesA((main->ProgramFolder() + "channel.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(page.TreeView1().Roots().size(), 8u);
    EXPECT_EQ(main->ActivityState(), 0);
    testsupport::HttpGetText(fakenet.Port(), "/control/endless/off");

    main->VoiceLoader().RogerWilcoPort = 1;
    // Port 1 is where the fetch fails here; the message still ends with the "not loaded" line.
    Choose(1);
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("\rRW server channel data not loaded"), std::string::npos) << shown[0];
    EXPECT_EQ(main->ActivityState(), 0);
}

// The demo network: a load fills both pages, and every server answers a ping.
TEST(ServerPagesLoaded, ALoadFillsBothPagesAndTheServersAnswer) {
    // A demo network of 60 clients on loopback; the locator URL in the settings points the VATSIM
    // load at it.
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "60", "--loopback"})) << peer.Error();
    const std::string folder = maintest::RunFolder(
        "serverpages-load", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n"
                            "[PingParameters]\r\nPing Tries=2\r\n[ConnectionParameters]\r\nOutdated Data Warning=-1\r\n"
                            "VATSIM Servers Locator Url=http://127.0.0.1:" + std::to_string(peer.Port()) + "/vatsim\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    {
        TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
        ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_TRUE(maintest::Settle(main));
        ASSERT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
        TNetworkServersPage& servers = main.ServersPage();
        // The load fills the global network data, so the page's rows match its server count.
        ASSERT_EQ(servers.RowCount(), NetworkData.ServerCount);
        ASSERT_GT(servers.RowCount(), 0);
        EXPECT_EQ(main.PageControl1().PageCaption(kServersPage), "Network Servers");
        TVoiceServersPage& voice = main.VoicePage();
        // The VATSIM load fills network 2's voice list; the combo adds the "none" entry after it,
        // chosen at start.
        EXPECT_EQ(voice.RWServerCB().Count(), NetworkData.VoiceServerCount[2] + 1);
        EXPECT_EQ(voice.RWServerCB().SelectedIndex(), voice.RWServerCB().Count() - 1);
        EXPECT_EQ(voice.TreeView1().Roots().size(), 8u);

        servers.PingBtnClick();
        // Each message shown during the ping fails the test on its own.
        for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
        for (int row = 1; row <= servers.RowCount(); ++row) {
            EXPECT_TRUE(IsTime(servers.AveragePanel(row).Text())) << row;
            EXPECT_EQ(servers.AveragePanel(row).Color(), kPingLime) << row;
        }
        // Closed inside the block so the window is gone before DropQuit and the reset of the
        // global data.
        SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    }
    maintest::DropQuit();
    NetworkData = TNetworkData{};
}

TEST_F(ServerPages, PingParametersDialog) {
    testsupport::FakeHelp help;
    // The values are tries, packet size, time-out and the two colour ranges, as the checks at the
    // end read them back.
    TPingF dialog(prompt, help, TPingParameters{3, 32, 2000, 250, 500});
    ASSERT_TRUE(dialog.CreateModeless(main->Handle()));
    EXPECT_EQ(dialog.Caption(), "Ping Parameters");
    dialog.TriesE().SetText("7");
    // "7" is refused and leaves the tries edit empty, while "4" is kept.
    EXPECT_EQ(dialog.TriesE().Text(), "");
    dialog.TriesE().SetText("4");
    dialog.RangeE1().SetText("3a0");
    // Characters other than digits are dropped as they are typed: "3a0" becomes "30".
    EXPECT_EQ(dialog.RangeE1().Text(), "30");
    EXPECT_EQ(dialog.RangeE1a(), "30");
    dialog.RangeE2().SetText("10");
    // A second range of 10 below the first of 30 is refused, and an empty one is not a number.
    EXPECT_FALSE(dialog.OKButtonClick());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Invalid colour ranges\rPlease re-enter"}));
    dialog.RangeE2().SetText("");
    EXPECT_FALSE(dialog.OKButtonClick());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"'' is not a valid integer value"}));
    dialog.RangeE2().SetText("600");
    EXPECT_EQ(dialog.RangeE2a(), "600");
    dialog.SizeE().SetText("99999");
    dialog.TimeOutE().SetText("0");
    EXPECT_TRUE(dialog.OKButtonClick());
    EXPECT_EQ(dialog.Params().Tries, 4);
    // Out-of-range values are pulled into range rather than refused: a size of 99999 becomes 65500
    // and a time-out of 0 becomes 1.
    EXPECT_EQ(dialog.Params().PacketSize, 65500);
    EXPECT_EQ(dialog.Params().TimeOut, 1);
    EXPECT_EQ(dialog.Params().ColorRange1, 30);
    EXPECT_EQ(dialog.Params().ColorRange2, 600);

    // Defaults put 5 tries, 32 bytes, 4000 ms and ranges of 250 and 500 into the edits.
    dialog.DefButtonClick();
    for (auto [edit, text] : {std::pair{&dialog.TriesE(), "5"}, {&dialog.SizeE(), "32"}, {&dialog.TimeOutE(), "4000"},
                              {&dialog.RangeE1(), "250"}, {&dialog.RangeE2(), "500"}})
        EXPECT_EQ(edit->Text(), text);
    // The modeless dialog is destroyed here, while the main window it was made over still exists.
    dialog.Destroy();
}

}  // namespace
}  // namespace orvalink
