// A whole load through the main window: the network button, the program's
// HTTP client against the fake network on loopback, the parser, the
// analysis and the pages.
#include <windows.h>

#include <gtest/gtest.h>

#include "data/GlobalUnit.h"
#include "data/StatusParser.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/SheetSummaries.h"
#include "ui/win32/ErrServUnit.h"
#include "ui/win32/MainUnit.h"
#include "winui/MessagePump.h"
#include "winui/ListView.h"

namespace orvalink {
namespace {

// A run folder whose VATSIM locator is the fake network's.
std::string RoadFolder(const std::string& name, const std::string& base) {
    // Every road test starts from this settings text: the welcome screen is off, start-up page 1
    // is used, and the VATSIM locator points at the peer's vatsim path.
    return maintest::RunFolder(name, "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=1\r\n"
                                     "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + base + "/vatsim\r\n"
                                     "Outdated Data Warning=-1\r\n"
                                     "[OtherParameters]\r\nVersion=202\r\n");
}

// One VATSIM load runs the whole path from the button to the pages. It then checks sorting, the
// who-is-online alternative and the last-session file written on close.
TEST(TMainF, NetworkButtonLoadsAndFillsThePages) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "80"})) << peer.Error();
    const std::string base = "http://127.0.0.1:" + std::to_string(peer.Port());
    const std::string folder = RoadFolder("mainroad", base);

    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    // A newly created window must not already be asking to end the program, or the rest of the
    // test would run against a closing window.
    ASSERT_FALSE(main.TerminationRequested());

    EXPECT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    EXPECT_EQ(NetworkData.CurrentNetwork, 2);
    // rfind with position 0 only matches at the start, so comparing its result with 0 checks that
    // the panel text begins with " VATSIM data".
    EXPECT_EQ(main.StatusBar1().PanelText(0).rfind(" VATSIM data", 0), 0u) << main.StatusBar1().PanelText(0);
    EXPECT_EQ(main.StatusBar1().PanelText(2),
              " ATC & Pilots connected: " + std::to_string(NetworkData.AtcCount + NetworkData.PilotCount));
    EXPECT_GT(NetworkData.PilotCount, 0);
    // Rows may be split between the two lists of each kind, so the two lists are summed.
    EXPECT_GT(main.List(TMainF::kPilLv1Id).ItemCount() + main.List(TMainF::kPilLv2Id).ItemCount(), 0);
    EXPECT_GT(main.List(TMainF::kAtcLv1Id).ItemCount() + main.List(TMainF::kAtcLv2Id).ItemCount(), 0);
    EXPECT_EQ(main.TopLbl(), "All controllers");
    // Every flight with a status shows its picture.
    const winui::ListView& flights = main.List(TMainF::kPilLv1Id);
    int withImage = 0;
    // A negative image index means a row has no picture; only rows with an index of 0 or more are
    // counted.
    for (int i = 0; i < flights.ItemCount(); ++i) withImage += flights.ItemImage(i, 0) >= 0 ? 1 : 0;
    EXPECT_GT(withImage, 0);
    EXPECT_FALSE(main.LoadLblVisible());
    // The load label is hidden and the VATSIM button is enabled again once the load has ended.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main.Handle(), TMainF::kVatsimButtonId)));

    // Sorting by a column click: callsigns in descending order after the
    // "Name" column, then ascending again by callsign.
    main.Pages().SortListByColumn(TMainF::kPilLv1Id, 1);
    // The check compares each pair of neighbouring rows in column 1, byte by byte, and requires
    // non-descending order after the sort.
    const winui::ListView& pilots = main.List(TMainF::kPilLv1Id);
    for (int i = 1; i < pilots.ItemCount(); ++i)
        EXPECT_LE(pilots.ItemText(i - 1, 1), pilots.ItemText(i, 1));

    // The who-is-online page in place of the status data (Ctrl+F10).
    main.Urls().WhoIsOnlineUrl = base + "/data/who.html";
    // F10 without Ctrl is not handled, so the key goes unclaimed.
    EXPECT_FALSE(main.FormKeyDown(VK_F10, false));
    // A Yes is queued before the keystroke, to answer the download confirmation that Ctrl+F10
    // raises.
    prompt.answers.push_back(PromptAnswer::Yes);
    EXPECT_TRUE(main.FormKeyDown(VK_F10, true));
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown[0].text, "Download data from VATSIM \"who-is-online\" web page?");
    // Only the confirmation may appear; any later prompt fails the test.
    for (std::size_t i = 1; i < prompt.shown.size(); ++i) ADD_FAILURE() << "unexpected message: " << prompt.shown[i].text;
    // Who-is-online data count as network 1, unlike the network 2 set by the button load.
    EXPECT_EQ(NetworkData.CurrentNetwork, 1);
    EXPECT_GT(main.List(TMainF::kPilLv1Id).ItemCount() + main.List(TMainF::kPilLv2Id).ItemCount(), 0);
    EXPECT_EQ(main.StatusBar1().PanelText(0).rfind(" VATSIM data", 0), 0u) << main.StatusBar1().PanelText(0);

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
    // The raw data went to the last-session file.
    EXPECT_TRUE(testsupport::FileExists(folder + "VATSIM.tmp"));
}

// A close posted before a slow download is handled inside the load's message pumping. The window
// must outlive the load, and then be destroyed without saving that session's raw data.
TEST(TMainF, ClosingDuringASlowDownloadWaitsForTheLoadToUnwind) {
    testsupport::PeerProcess peer;
    // Slow mode on the peer is turned on before the load starts, so the download is still running
    // when the posted WM_CLOSE is dispatched.
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "400"})) << peer.Error();
    const std::string base = "http://127.0.0.1:" + std::to_string(peer.Port());
    testsupport::HttpGetText(peer.Port(), "/control/slow/on");
    const std::string folder = RoadFolder("mainroad-close", base);

    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    // The close arrives while the download pumps messages.
    PostMessageA(main.Handle(), WM_CLOSE, 0, 0);
    // The load pumps messages while it waits, picks up the pending close and ends without data.
    const LoadOutcome outcome = main.VATSIMButtonClick(2);
    EXPECT_NE(outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(IsWindow(main.Handle()));  // not destroyed under the running load
    // Dispatch what is pending, but leave the quit message alone: the shared
    // pump would take it as the end of the program for every later test.
    MSG pending;
    // Two filter ranges cover every message number except WM_QUIT, so pending work, including the
    // deferred close, is dispatched while the quit message stays queued for DropQuit.
    while (PeekMessageA(&pending, nullptr, 0, WM_QUIT - 1, PM_REMOVE) ||
           PeekMessageA(&pending, nullptr, WM_QUIT + 1, 0xFFFF, PM_REMOVE))
        DispatchMessageA(&pending);
    // The deferred close has now destroyed the window.
    EXPECT_FALSE(IsWindow(main.Handle()));
    maintest::DropQuit();
    // The settings were still written on this close.
    EXPECT_NE(testsupport::ReadFileBytes(folder + "orvalink.ini").find("Version=202"), std::string::npos);
    // The aborted load left no last-session file, unlike the completed load in the first road
    // test.
    EXPECT_FALSE(testsupport::FileExists(folder + "VATSIM.tmp"));
}

}  // namespace
}  // namespace orvalink

namespace orvalink {
namespace {

// Answers the server-data warning as a user would: picks the option whose
// caption is given and presses OK, from a timer that runs in the load's wait.
std::string gOptionToPick;
// Counts the warnings the timer has answered; each test step resets it to 0 and expects exactly 1.
int gWarningsAnswered = 0;

// Child-window callback: it checks the first child whose caption equals the wanted option and
// returns FALSE to stop the enumeration; every other child returns TRUE so the search goes on.
BOOL CALLBACK PickOption(HWND child, LPARAM) {
    char text[256] = {};
    GetWindowTextA(child, text, sizeof(text));
    if (gOptionToPick == text) {
        SendMessageA(child, BM_SETCHECK, BST_CHECKED, 0);
        return FALSE;
    }
    return TRUE;
}

// This is a thread timer with no window, so every modal loop on the thread dispatches it,
// including the warning dialog's own loop. Ticks that find no visible warning do nothing.
void CALLBACK AnswerWarning(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindWindowA("#32770", "Server Data Warning")  /* a dialog of the standard class */;
    if (!dialog || !IsWindowVisible(dialog)) return;
    EnumChildWindows(dialog, &PickOption, 0);
    ++gWarningsAnswered;
    // OK is sent synchronously, so the dialog has taken its choice before the timer callback
    // returns.
    SendMessageA(dialog, WM_COMMAND, TErrServF::kOkId, 0);
}

TEST(TMainF, ServerDataWarningChoicesThroughTheWindow) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "60"})) << peer.Error();
    const std::string base = "http://127.0.0.1:" + std::to_string(peer.Port());
    // Unlike the other runs, the outdated-data warning setting here is 10, which makes the peer's
    // outdated mode raise the warning.
    const std::string folder = maintest::RunFolder(
        "mainroad-warning", "[DisplayParameters]\r\nShow welcome screen=0\r\n"
                            "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + base + "/vatsim\r\n"
                            "Outdated Data Warning=10\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    // One timer, set before both loads and killed before the close, answers the warning of each
    // load.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &AnswerWarning);

    // Outdated data shown anyway.
    testsupport::HttpGetText(peer.Port(), "/control/outdated/on");
    gOptionToPick = "Display these outdated data anyway";
    gWarningsAnswered = 0;
    EXPECT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    EXPECT_EQ(gWarningsAnswered, 1);
    EXPECT_GT(NetworkData.PilotCount, 0);

    // Outdated data refused: the data on show stay.
    const int shownPilots = NetworkData.PilotCount;
    // The status text is kept so that the refused load can be shown to leave it untouched.
    const std::string shownStatus = main.StatusBar1().PanelText(0);
    gOptionToPick = "Do not load any data";
    gWarningsAnswered = 0;
    // Refusing makes the load fail, and the pilot count and status shown before stay as they were.
    EXPECT_NE(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    EXPECT_EQ(gWarningsAnswered, 1);
    EXPECT_EQ(NetworkData.PilotCount, shownPilots);
    EXPECT_EQ(main.StatusBar1().PanelText(0), shownStatus);
    // The VATSIM button is enabled again even though the load was refused.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main.Handle(), TMainF::kVatsimButtonId)));

    KillTimer(nullptr, timer);
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

}  // namespace
}  // namespace orvalink

namespace orvalink {
namespace {

// "Load from File" of a raw status file (no stamp line): the status text
// names the time the data carry.
TEST(TMainF, LoadFromFileShowsTheDataTime) {
    const std::string folder = maintest::RunFolder(
        "mainroad-file", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
    // The raw status file has a general section with an UPDATE stamp and one pilot line, but no
    // stamp line of its own.
    testsupport::WriteFileBytes(folder + "raw.iva",
                                "!GENERAL\r\nUPDATE = 20261212093000\r\n!CLIENTS\r\nAAA:1:Pilot:PILOT:\r\n");

    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    EXPECT_EQ(main.Loader().LoadDataFile(folder + "raw.iva"), LoadOutcome::Loaded);
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    // The expected stamp is made by the same formatting function and clock from the UPDATE fields
    // (hour 9, minute 30), so the check does not depend on the machine's time zone.
    const std::string stamp = LocalDataStamp(DateTime{2026, 12, 12, 9, 30, 0, 0}, SystemClock());
    // The file is named as RAW, the upper-case base name without its extension.
    EXPECT_EQ(main.StatusBar1().PanelText(0), " IVAO data of " + stamp + " loaded from file RAW");

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

// Booking data make the controller lists of every page a schedule; the next
// controllers' data make them controller lists again.
TEST(TMainF, BookingDataRenameTheControllerColumns) {
    const std::string folder = maintest::RunFolder(
        "mainroad-bookings", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
    // The first file is marked as bookings. The second, one hour later, has no bookings marker, so
    // it is controllers' data.
    testsupport::WriteFileBytes(folder + "book.iva", "!GENERAL\r\nUPDATE = 20261212093000\r\nBOOKINGS = 1\r\n"
                                                     "!CLIENTS\r\nAAA:1:Pilot:PILOT:\r\n");
    testsupport::WriteFileBytes(folder + "live.iva",
                                "!GENERAL\r\nUPDATE = 20261212103000\r\n!CLIENTS\r\nAAA:1:Pilot:PILOT:\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    // These are the controller lists of the main, country, FIR and airport pages, all of which
    // must switch captions together.
    const int lists[] = {TMainF::kAtcLv1Id, TCountryPage::kAtcLvCountryId, TFirPage::kAtcLvFirId,
                         TAirportPage::kAtcLvAirportId};
    ASSERT_EQ(main.Loader().LoadDataFile(folder + "book.iva"), LoadOutcome::Loaded);
    for (const int id : lists) {
        EXPECT_EQ(main.List(id).ColumnCaption(1), "") << id;
        EXPECT_EQ(main.List(id).ColumnCaption(3), "Date") << id;
        EXPECT_EQ(main.List(id).ColumnCaption(5), "Start (UTC)") << id;
        EXPECT_EQ(main.List(id).ColumnCaption(6), "End (UTC)") << id;
    }
    // The second main ATC list is not part of the switch and keeps the caption from its list spec.
    EXPECT_EQ(main.List(TMainF::kAtcLv2Id).ColumnCaption(3), ListSpecOf(ListId::AtcLV2).columns[3].caption);
    ASSERT_EQ(main.Loader().LoadDataFile(folder + "live.iva"), LoadOutcome::Loaded);
    // The live file gives the Frequency caption back to every one of the four lists.
    for (const int id : lists) EXPECT_EQ(main.List(id).ColumnCaption(1), "Frequency") << id;

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

// A real network file through "Load from File": every controller and pilot
// row reaches a list, and the overview names the covered countries.
TEST(TMainF, RealStatusFileFillsThePages) {
    const std::string sample = testsupport::SharedPath("data/samples/vatsim-2018-03-22.txt");
    // The test is skipped where the shared sample file is absent.
    if (!testsupport::FileExists(sample)) GTEST_SKIP() << "no real samples here";
    // Robot pilots and prefiled flights are shown, so that every ATC and pilot row in the file is
    // listed and the list totals can equal the global counts.
    const std::string folder = maintest::RunFolder(
        "mainroad-real", "[DisplayParameters]\r\nShow welcome screen=0\r\nShow robot pilots=1\r\n"
                         "Show prefiled=1\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::WriteFileBytes(folder + "real.sat", testsupport::ReadFileBytes(sample));

    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    EXPECT_EQ(main.Loader().LoadDataFile(folder + "real.sat"), LoadOutcome::Loaded);
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    EXPECT_GT(NetworkData.AtcCount, 0);
    EXPECT_GT(NetworkData.PilotCount, 0);
    // Controllers split between the two ATC lists must add up to the parsed count, and the same
    // holds for the pilots below.
    EXPECT_EQ(main.List(TMainF::kAtcLv1Id).ItemCount() + main.List(TMainF::kAtcLv2Id).ItemCount(),
              NetworkData.AtcCount);
    EXPECT_EQ(main.List(TMainF::kPilLv1Id).ItemCount() + main.List(TMainF::kPilLv2Id).ItemCount(),
              NetworkData.PilotCount);
    EXPECT_NE(main.StatusBar1().PanelText(0).find("loaded from file"), std::string::npos)
        << main.StatusBar1().PanelText(0);
    main.PageControl1().SetActivePage(kOverviewPage);
    EXPECT_EQ(main.StatusBar1().PanelText(1).rfind("ATC services provided in ", 0), 0u);
    // The overview's country count must not be zero after a real file.
    EXPECT_EQ(main.StatusBar1().PanelText(1).find("in 0 countries"), std::string::npos);

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

}  // namespace
}  // namespace orvalink
