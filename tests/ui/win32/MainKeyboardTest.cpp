// The main window used with the keys alone, as a user at a cockpit PC does:
// real key presses through the system's input queue and the program's own
// loop. The focus starts on the page, Tab walks the controls, Ctrl+Tab and
// Ctrl+PgDn turn the pages, Enter on a list row opens its details, and every
// key the window defines works, the system keys (Ctrl+F10) and the keys
// pressed while nothing has the focus (a load has its buttons off) included.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/TextUtils.h"
#include "data/GlobalUnit.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/KeyWalk.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/AtcDetailsUnit.h"
#include "ui/win32/FDetailsUnit.h"
#include "ui/win32/MainToolBar.h"
#include "ui/win32/MainUnit.h"

namespace orvalink {
namespace {

using testsupport::Pump;
using testsupport::PumpUntil;

std::string Describe(HWND window) {
    char name[64] = {}, text[64] = {};
    GetClassNameA(window, name, sizeof name);
    GetWindowTextA(window, text, sizeof text);
    return std::string(name) + " \"" + text + "\" id " + std::to_string(GetDlgCtrlID(window));
}

std::string Describe(const std::vector<HWND>& windows) {
    std::string all;
    for (HWND window : windows) all += "\n  " + Describe(window);
    return all;
}

const char kIni[] =
    "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up window=3\r\nWindow Width=800\r\n"
    "Window Height=600\r\nWindow Left=20\r\nWindow Top=20\r\nStart-up page=1\r\n"
    "[OtherParameters]\r\nVersion=202\r\n";

class MainKeyboard : public testing::Test {
protected:
    void Start(const std::string& name, const std::string& ini) {
        folder_ = maintest::RunFolder(name, ini);
        main_ = std::make_unique<TMainF>(
            MainEnvironment{.prompt = &prompt_, .shell = &shell_, .programPath = folder_ + "Orvalink.exe", .help = &help_});
        ASSERT_TRUE(main_->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_TRUE(maintest::Settle(*main_));
        ASSERT_TRUE(testsupport::MakeForeground(main_->Handle(), Pump));
    }
    void TearDown() override {
        if (main_ && IsWindow(main_->Handle())) SendMessageA(main_->Handle(), WM_CLOSE, 0, 0);
        maintest::DropQuit();
    }
    HWND Item(int id) const { return GetDlgItem(main_->Handle(), id); }
    HWND List(int id) const { return main_->List(id).Handle(); }
    HWND TabRow() const { return main_->PageControl1().Handle(); }

    std::string folder_;
    testsupport::ScriptedPrompt prompt_;
    testsupport::FakeShell shell_;
    testsupport::FakeHelp help_;
    std::unique_ptr<TMainF> main_;
};

TEST_F(MainKeyboard, TabWalksTheControlsAndCtrlTabTurnsThePages) {
    Start("keys-tab", kIni);
    // The shown page has the keyboard from the start.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == List(TMainF::kAtcLv1Id); }))
        << "focus on " << (GetFocus() ? Describe(GetFocus()) : "nothing");

    // The page's lists, the network buttons (Custom, Abort and the map
    // button are off without data), the tool bar, the tab row, and round
    // again; Shift+Tab goes back the same way.
    const HWND tools = Item(TMainToolBar::kToolBar1Id);
    const std::vector<HWND> controllers{List(TMainF::kAtcLv2Id), Item(TMainF::kVatsimButtonId),
                                        Item(TMainF::kIvaoButtonId), tools, TabRow()};
    const std::vector<HWND> walked = testsupport::TabCycle();
    EXPECT_EQ(walked, controllers) << Describe(walked);
    EXPECT_EQ(testsupport::TabCycle(true), std::vector<HWND>(controllers.rbegin(), controllers.rend()));

    // Ctrl+Tab: the next page, its first list has the keyboard and Tab walks it.
    testsupport::PressKeys({VK_CONTROL, VK_TAB});
    ASSERT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kFlightsPage; }));
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == List(TMainF::kPilLv1Id); }));
    const std::vector<HWND> pilots{List(TMainF::kPilLv2Id), Item(TMainF::kVatsimButtonId),
                                   Item(TMainF::kIvaoButtonId), tools, TabRow()};
    EXPECT_EQ(testsupport::TabCycle(), pilots);

    // Back and forth from a list: Ctrl+Shift+Tab, Ctrl+PgDn, Ctrl+PgUp.
    testsupport::PressKeys({VK_CONTROL, VK_SHIFT, VK_TAB});
    ASSERT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kControllersPage; }));
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == List(TMainF::kAtcLv1Id); }));
    testsupport::PressKeys({VK_CONTROL, VK_NEXT});
    EXPECT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kFlightsPage; }));
    testsupport::PressKeys({VK_CONTROL, VK_PRIOR});
    EXPECT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kControllersPage; }));
    // From the first page backwards to the last, the map, and on round.
    testsupport::PressKeys({VK_CONTROL, VK_PRIOR});
    EXPECT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kOverviewPage; }));
    testsupport::PressKeys({VK_CONTROL, VK_PRIOR});
    EXPECT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kMapPage; }));
    testsupport::PressKeys({VK_CONTROL, VK_NEXT});
    EXPECT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kOverviewPage; }));

    // On the tab row the keyboard stays there while the pages turn.
    ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), TabRow()));
    testsupport::PressKeys({VK_CONTROL, VK_TAB});
    EXPECT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kControllersPage; }));
    Pump();
    EXPECT_EQ(GetFocus(), TabRow());
    // Tab goes on from the tab row into the page.
    testsupport::PressKeys({VK_TAB});
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == List(TMainF::kAtcLv1Id); }));

    // A click on a tab puts the keyboard on the tab row, as the arrows and
    // Ctrl+Tab then turn the pages from there; Tab goes into the page shown.
    RECT tab{};
    ASSERT_TRUE(SendMessageA(TabRow(), TCM_GETITEMRECT, main_->PageControl1().PositionOf(kFlightsPage),
                             reinterpret_cast<LPARAM>(&tab)));
    testsupport::ClickClient(TabRow(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kFlightsPage; }));
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == TabRow(); }))
        << "focus on " << (GetFocus() ? Describe(GetFocus()) : "nothing");
    testsupport::PressKeys({VK_TAB});
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == List(TMainF::kPilLv1Id); }));
}

// A page turned while nothing has the focus (a load turned its button off)
// gives the new page the keyboard; on the airport page Tab reaches the
// airport box, whose Enter is still its own.
TEST_F(MainKeyboard, TabReachesTheAirportBoxWhoseEnterIsItsOwn) {
    Start("keys-airport", kIni);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == List(TMainF::kAtcLv1Id); }));
    ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), nullptr));
    for (int page = kControllersPage; page != kAirportPage; page = main_->PageControl1().ActivePage()) {
        testsupport::PressKeys({VK_CONTROL, VK_TAB});
        ASSERT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() != page; }));
    }
    const HWND airportE = main_->Places().Airport().AirportE().Handle();
    ASSERT_TRUE(airportE);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() != nullptr && GetFocus() != main_->Handle(); }));
    // Tab until the airport box; its text is selected, typing replaces it.
    for (int presses = 0; presses < 30 && GetFocus() != airportE; ++presses) {
        const HWND before = GetFocus();
        ASSERT_TRUE(testsupport::PressAndFollowFocus({VK_TAB})) << "Tab stuck on " << Describe(before);
    }
    ASSERT_EQ(GetFocus(), airportE);
    // Enter checks the code typed (a short one is refused), in the box.
    testsupport::TypeText("EG\r");
    ASSERT_TRUE(PumpUntil([&] { return !prompt_.shown.empty(); }));
    Pump();
    ASSERT_EQ(prompt_.shown.size(), 1u);
    EXPECT_EQ(prompt_.shown[0].text, "Invalid ICAO code");
    EXPECT_EQ(GetFocus(), airportE);
}

// Down in the list, as a user goes to a row; the selected row. The system
// may hand the focus round once more on a busy machine (through the main
// window, which clears a list's selection as the focus leaves it), so the
// key goes again until a row stays selected.
int SelectRowByKeys(HWND main, winui::ListView& list) {
    for (int tries = 0; tries < 3; ++tries) {
        if (!testsupport::BringToFront(main, list.Handle())) continue;
        testsupport::PressKeys({VK_DOWN});
        if (!PumpUntil([&] { return list.SelectedIndex() >= 0; }, 2000)) continue;
        Pump();
        if (list.SelectedIndex() >= 0 && GetFocus() == list.Handle()) return list.SelectedIndex();
    }
    return -1;
}

// Down to a row and Enter: the row's details, as a double-click opens them;
// in the overview tree the place of the node, as a click shows it.
TEST_F(MainKeyboard, EnterOnAListRowOpensItsDetails) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "80", "--refdata",
                                            testsupport::SourcePath("refdata/orvalink.dat")}))
        << peer.Error();
    Start("keys-enter", maintest::FakeVatsimIni(peer.Port(), "Start-up page=2\r\n"));
    ASSERT_EQ(main_->VATSIMButtonClick(2), LoadOutcome::Loaded);
    TFDetails& flight = main_->Details().FDetails();
    TAtcDetailsF& atc = main_->Details().AtcDetailsF();

    winui::ListView& pilots = main_->List(TMainF::kPilLv1Id);
    ASSERT_GT(pilots.ItemCount(), 1);
    const int pilot = SelectRowByKeys(main_->Handle(), pilots);
    ASSERT_GE(pilot, 0);
    EXPECT_FALSE(flight.IsVisible());
    testsupport::PressKeys({VK_RETURN});
    ASSERT_TRUE(PumpUntil([&] { return flight.IsVisible(); }));
    const auto pilotRow = static_cast<std::size_t>(pilots.Model().Item(pilot).row);
    EXPECT_EQ(flight.Caption(), "Flight Details for " + NetworkData.PilotData[pilotRow][pcCallsign]);

    // Typing the first letters of a row still finds it.
    auto caption = [&](int item) {
        for (const std::string& text : pilots.Model().Item(item).texts)
            if (!text.empty()) return text;
        return std::string();
    };
    const std::string prefix = caption(pilots.ItemCount() - 1).substr(0, 3);
    ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), pilots.Handle()));
    testsupport::TypeText(prefix);
    EXPECT_TRUE(PumpUntil([&] {
        const int item = pilots.SelectedIndex();
        return item > pilot && SameText(caption(item).substr(0, 3), prefix);
    })) << prefix;

    // Without reference data on the peer's side most positions are unidentified.
    main_->PageControl1().SetActivePage(kControllersPage);
    winui::ListView& controllers =
        main_->List(main_->List(TMainF::kAtcLv1Id).ItemCount() > 0 ? TMainF::kAtcLv1Id : TMainF::kAtcLv2Id);
    ASSERT_GT(controllers.ItemCount(), 0);
    const int controller = SelectRowByKeys(main_->Handle(), controllers);
    ASSERT_GE(controller, 0);
    testsupport::PressKeys({VK_RETURN});
    ASSERT_TRUE(PumpUntil([&] { return atc.IsVisible(); }));
    const auto atcRow = static_cast<std::size_t>(controllers.Model().Item(controller).row);
    EXPECT_EQ(atc.Callsign(), NetworkData.AtcData[atcRow][acCallsign]);

    // The overview tree: the focus and the arrows only move its selection
    // (the page stays); Enter on a node shows its place, as a click does.
    main_->PageControl1().SetActivePage(kOverviewPage);
    winui::TreeView& tree = main_->OverviewTV();
    const std::vector<HTREEITEM> roots = tree.Roots();
    ASSERT_GT(roots.size(), 2u);
    tree.ExpandToDepth(0);
    ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), tree.Handle()));
    testsupport::TypeKeys({VK_DOWN, VK_DOWN});
    ASSERT_TRUE(PumpUntil([&] { return tree.Selected() == roots[2]; }));
    Pump();
    EXPECT_EQ(main_->PageControl1().ActivePage(), kOverviewPage);
    testsupport::PressKeys({VK_RETURN});
    ASSERT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kCountryPage; }));
    EXPECT_EQ(main_->Places().Selection().Country(), tree.NodeText(roots[2]));

    main_->PageControl1().SetActivePage(kOverviewPage);
    RECT node{};
    const HTREEITEM second = roots[1];
    std::memcpy(&node, &second, sizeof second);  // the item goes in, its rectangle comes back
    ASSERT_TRUE(SendMessageA(tree.Handle(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&node)));
    testsupport::ClickClient(tree.Handle(), (node.left + node.right) / 2, (node.top + node.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return main_->PageControl1().ActivePage() == kCountryPage; }));
    EXPECT_EQ(main_->Places().Selection().Country(), tree.NodeText(roots[1]));
    for (const auto& shown : prompt_.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
}

// Every key the main window defines, pressed for real: with the keyboard on
// a list, and with the focus nowhere, as while a load has its buttons off
// (Windows then sends every key as a system key). Ctrl+F10 asks before it
// loads the who-is-online page; F1 opens the help while that page comes in;
// Esc aborts it.
struct DuringLoad {
    TMainF* main = nullptr;
    testsupport::FakeHelp* help = nullptr;
    std::size_t helpBefore = 0;
    int stage = 0;  // 0 waiting for the download, 1 F1 pressed, 2 Esc pressed
    DWORD startedAt = 0;
    bool gaveUp = false;
};
DuringLoad gLoad;

void CALLBACK KeysDuringLoad(HWND, UINT, UINT_PTR, DWORD) {
    if (!gLoad.main || !IsWindow(gLoad.main->Handle()) || gLoad.stage > 2) return;
    if (gLoad.stage == 0 && gLoad.main->ActivityState() == 1) {
        gLoad.stage = 1;
        gLoad.startedAt = GetTickCount();
        testsupport::PressKeys({VK_F1});
    } else if (gLoad.stage == 1 && gLoad.help->shown.size() > gLoad.helpBefore) {
        gLoad.stage = 2;
        testsupport::PressKeys({VK_ESCAPE});
    } else if (gLoad.stage > 0 && GetTickCount() - gLoad.startedAt > 8000) {
        // The keys did not get through: end the load so the test can tell.
        gLoad.stage = 3;
        gLoad.gaveUp = true;
        EndMenu();
        if (gLoad.main->ActivityState() > 0) gLoad.main->Session().Abort();
    }
}

// The menu bar put into keyboard mode by a key meant for the window: its
// loop would hold the test for ever, so it is ended and noted.
bool gMenuEntered = false;
void CALLBACK EndMenuMode(HWND, UINT, UINT_PTR, DWORD) {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &gui) || !(gui.flags & GUI_INMENUMODE)) return;
    gMenuEntered = true;
    EndMenu();
}

TEST_F(MainKeyboard, EveryKeyOfTheWindowWorksTheSystemKeysIncluded) {
    gMenuEntered = false;
    struct MenuWatch {
        UINT_PTR timer = SetTimer(nullptr, 0, 100, EndMenuMode);
        ~MenuWatch() { KillTimer(nullptr, timer); }
    } menuWatch;
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "20"})) << peer.Error();
    Start("keys-defined", kIni);
    main_->Urls().WhoIsOnlineUrl = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/data/who.html";
    const char kAsk[] = "Download data from VATSIM \"who-is-online\" web page?";

    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "the keyboard on a list" : "nothing focused");
        ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), focused ? List(TMainF::kAtcLv1Id) : nullptr));
        prompt_.shown.clear();
        help_.shown.clear();

        // F1 without data: the help's contents.
        testsupport::PressKeys({VK_F1});
        ASSERT_TRUE(PumpUntil([&] { return !help_.shown.empty(); }));
        EXPECT_EQ(help_.shown, std::vector<int>{0});

        // Ctrl+F10 asks; No loads nothing, and the menu bar is left alone.
        prompt_.answers.push_back(PromptAnswer::No);
        testsupport::PressKeys({VK_CONTROL, VK_F10});
        ASSERT_TRUE(PumpUntil([&] { return !prompt_.shown.empty(); }));
        EXPECT_EQ(prompt_.shown[0].text, kAsk);
        EXPECT_EQ(prompt_.shown[0].buttons, PromptButtons::YesNo);
        Pump();
        EXPECT_FALSE(gMenuEntered);
        EXPECT_EQ(NetworkData.CurrentNetwork, 0);
        EXPECT_EQ(GetFocus(), focused ? List(TMainF::kAtcLv1Id) : nullptr);
    }

    // Yes, against a page that stalls: F1 while it loads, then Esc aborts it.
    testsupport::HttpGetText(peer.Port(), "/control/stall/on");
    prompt_.shown.clear();
    help_.shown.clear();
    gLoad = DuringLoad{main_.get(), &help_};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, KeysDuringLoad);
    testsupport::PressKeys({VK_CONTROL, VK_F10});
    const bool ended = PumpUntil([&] { return prompt_.shown.size() >= 2 || gLoad.gaveUp; }, 15000);
    KillTimer(nullptr, timer);
    gLoad.main = nullptr;
    ASSERT_TRUE(ended);
    EXPECT_FALSE(gLoad.gaveUp) << "stage " << gLoad.stage;
    ASSERT_GE(prompt_.shown.size(), 2u);
    EXPECT_EQ(prompt_.shown[0].text, kAsk);
    EXPECT_EQ(prompt_.shown[1].text, "Data downloading aborted");
    EXPECT_EQ(help_.shown, std::vector<int>{0});
    EXPECT_EQ(main_->ActivityState(), 0);
    EXPECT_FALSE(gMenuEntered);
}

}  // namespace
}  // namespace orvalink
