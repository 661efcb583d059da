// The shipped program used with the keys alone: Orvalink.exe started as a
// process of its own, real key presses through the system's input queue, and
// what the user sees read back from outside: where the focus is, the active
// window, the pages, the tool bars' buttons, the menus and the lists' marks.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/WindowPixels.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/AirportPage.h"
#include "ui/win32/AtcDetailsUnit.h"
#include "ui/win32/FirPage.h"
#include "ui/win32/HelpUnit.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainNetworkBar.h"
#include "ui/win32/MainToolBar.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/MapPage.h"
#include "ui/win32/SelUnit.h"
#include "ui/win32/SelectedPage.h"
#include "weather/win32/MetarUnit.h"
#include "winui/Clipboard.h"

namespace orvalink {
namespace {

using testsupport::PumpUntil;

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The text of a control of another process (WM_GETTEXT is carried across).
std::string TextOf(HWND window) {
    char text[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    return text;
}

int FocusedRow(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

std::string Describe(HWND window) {
    return window ? ClassOf(window) + " id " + std::to_string(GetDlgCtrlID(window)) : "nothing";
}

struct ById {
    int id;
    const char* className;
    HWND found;
};

BOOL CALLBACK FindById(HWND child, LPARAM param) {
    auto* wanted = reinterpret_cast<ById*>(param);
    if (GetDlgCtrlID(child) != wanted->id || ClassOf(child) != wanted->className) return TRUE;
    wanted->found = child;
    return FALSE;
}

// The control of the class with the id anywhere inside top.
HWND ControlOf(HWND top, int id, const char* className) {
    ById wanted{id, className, nullptr};
    EnumChildWindows(top, &FindById, reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

// A details window of the process on show: its caption begins with prefix.
HWND ShownWindow(DWORD process, const char* prefix) {
    maintest::FoundWindow found{process, "#32770", nullptr, prefix, true};
    EnumWindows(&maintest::FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

class ProgramKeys : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "80", "--refdata",
                                                 testsupport::SourcePath("refdata/orvalink.dat"), "--airport-weather"}))
            << peer_.Error();
    }
    void TearDown() override {
        if (process_.hProcess) {
            if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
            WaitForSingleObject(process_.hProcess, 20000);
        }
        maintest::EndProcess(process_);
    }

    // Starts the shipped program on the page the settings name ("Start-up
    // page=n"), with more connection settings when given, and brings it to
    // the front.
    void Start(const std::string& name, const std::string& display, const std::string& connection = "") {
        folder_ = maintest::ProgramFolder(name, maintest::FakeVatsimIni(peer_.Port(), display, connection));
        process_ = maintest::StartProgram(folder_);
        ASSERT_NE(process_.hProcess, nullptr);
        main_ = maintest::WaitForWindow(process_.dwProcessId, "TMainF", 30000);
        ASSERT_NE(main_, nullptr) << "the main window did not appear";
        thread_ = GetWindowThreadProcessId(main_, nullptr);
        ASSERT_TRUE(ToFront(main_));
        // The start-up is over once the shown page has the keyboard.
        ASSERT_TRUE(PumpUntil([&] { return Focus() != nullptr && Focus() != main_; })) << "no control has the focus";
    }

    bool ToFront(HWND window) {
        return PumpUntil([&] { return (SetForegroundWindow(window), GetForegroundWindow() == window); });
    }

    // Starts the program as Start does, its network's data loaded at start;
    // returns once that load has ended.
    void StartWithAutoload(const std::string& name, const std::string& display) {
        Start(name, display, "Autoload at start=1\r\n");
        const HWND vatsim = ControlOf(main_, TMainNetworkBar::kVatsimButtonId, "Button");
        ASSERT_NE(vatsim, nullptr);
        ASSERT_TRUE(LoadEnded(vatsim)) << "the load at start did not end";
    }

    // The network's data, loaded through the menu command (again when loaded).
    void Load() {
        const HWND button = ControlOf(main_, TMainNetworkBar::kVatsimButtonId, "Button");
        ASSERT_NE(button, nullptr);
        DeleteFileA((folder_ + "VATSIM.tmp").c_str());
        PostMessageA(main_, WM_COMMAND, MainMenuIds::kDownloadVatsimCmd, 0);
        ASSERT_TRUE(LoadEnded(button)) << "the load did not end";
        ASSERT_TRUE(ToFront(main_));
    }
    // The data are on show and the VATSIM button is back; false when that never comes.
    bool LoadEnded(HWND vatsimButton) {
        return PumpUntil(
            [&] { return testsupport::FileExists(folder_ + "VATSIM.tmp") && IsWindowEnabled(vatsimButton); }, 30000);
    }

    GUITHREADINFO Gui() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(thread_, &info);
        return info;
    }
    HWND Focus() const { return Gui().hwndFocus; }

    // Presses the keys; true once the focus has moved.
    bool PressAndFollow(std::initializer_list<WORD> keys) {
        const HWND before = Focus();
        testsupport::PressKeys(keys);
        return PumpUntil([&] { return Focus() != before; }, 5000);
    }
    // Tab until the focus is on target; false when it never comes.
    bool TabTo(HWND target) {
        for (int presses = 0; presses < 60 && Focus() != target; ++presses)
            if (!PressAndFollow({VK_TAB})) return false;
        return Focus() == target;
    }
    // Tab until the focus is on the main window's control of the class with
    // the id; the control, or nullptr when Tab never got there.
    HWND TabToControl(int id, const char* className) {
        const HWND control = ControlOf(main_, id, className);
        if (control && TabTo(control)) return control;
        ADD_FAILURE() << "Tab did not reach " << className << " id " << id << "; stuck on " << Describe(Focus());
        return nullptr;
    }
    // The controls Tab visits from the focused one until it is back there.
    std::vector<HWND> TabRound() {
        const HWND start = Focus();
        std::vector<HWND> seen;
        for (int presses = 0; presses < 60 && PressAndFollow({VK_TAB}) && Focus() != start; ++presses)
            seen.push_back(Focus());
        return seen;
    }

    // Down to the next row of the focused list and Enter: the row's details
    // window (its caption begins with prefix), or nullptr when none opened.
    HWND OpenDetails(const char* prefix) {
        testsupport::PressKeys({VK_DOWN});
        testsupport::PressKeys({VK_RETURN});
        HWND details = nullptr;
        PumpUntil([&] { return (details = ShownWindow(process_.dwProcessId, prefix)) != nullptr; });
        return details;
    }
    // The keys are in the control of the active window.
    bool KeysIn(HWND active, HWND control) {
        return PumpUntil([&] { return Gui().hwndActive == active && Focus() == control; }, 5000);
    }

    testsupport::PeerProcess peer_;
    std::string folder_;
    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
    DWORD thread_ = 0;
};

// "Get METAR for EGLL" pressed by keys, the first weather request of the
// run: the report shows beside the button, and the keyboard stays in the
// main window: the button keeps the focus and Alt+F opens the File menu.
TEST_F(ProgramKeys, GetMetarByKeysLeavesTheKeyboardWhereItWas) {
    Start("keys-metar", "Start-up page=4\r\n");
    Load();
    const HWND metarB = ControlOf(main_, TAirportPage::kMetarBId, "Button");
    const HWND metarM = ControlOf(main_, TAirportPage::kMetarMId, "Edit");
    ASSERT_TRUE(metarB && metarM);
    ASSERT_TRUE(TabToControl(TAirportPage::kAirportEId, "Edit"));
    testsupport::TypeText("EGLL\r");
    ASSERT_TRUE(PumpUntil([&] { return TextOf(metarB) == "Get METAR for EGLL"; })) << TextOf(metarB);
    ASSERT_TRUE(TabTo(metarB)) << "Tab stuck on " << Describe(Focus());

    testsupport::PressKeys({VK_SPACE});
    ASSERT_TRUE(PumpUntil([&] { return TextOf(metarM).rfind("EGLL", 0) == 0 && IsWindowEnabled(metarB); }))
        << "no report: \"" << TextOf(metarM) << "\"";
    EXPECT_TRUE(PumpUntil([&] { return Focus() == metarB && Gui().hwndActive == main_; }, 2000))
        << "the focus went to " << Describe(Focus()) << " in " << Describe(Gui().hwndActive);

    testsupport::PressKeys({VK_MENU, 'F'});
    EXPECT_NE(maintest::WaitForWindow(process_.dwProcessId, "#32768", 5000), nullptr) << "the File menu did not open";
    testsupport::PressKeys({VK_ESCAPE});
    testsupport::PressKeys({VK_ESCAPE});
}

// Enter on a focused push button presses it, as Space does: the VATSIM
// button loads the network's data.
TEST_F(ProgramKeys, EnterPressesTheFocusedButton) {
    Start("keys-enter-button", "Start-up page=1\r\n");
    const HWND vatsim = TabToControl(TMainNetworkBar::kVatsimButtonId, "Button");
    ASSERT_NE(vatsim, nullptr);
    testsupport::PressKeys({VK_RETURN});
    EXPECT_TRUE(LoadEnded(vatsim)) << "Enter loaded nothing";
}

// In the selection definitions editor Ctrl+Tab and Ctrl+PgDn show the next
// page, Ctrl+Shift+Tab and Ctrl+PgUp the one before, round the row.
TEST_F(ProgramKeys, SelectionEditorTurnsItsPagesByKeys) {
    Start("keys-sel-pages", "Start-up page=9\r\n");
    ASSERT_NE(TabToControl(TSelectedPage::kSelDefBbtnId, "Button"), nullptr);
    testsupport::PressKeys({VK_SPACE});
    HWND tabs = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        const HWND editor = Gui().hwndActive;
        tabs = editor && editor != main_ ? ControlOf(editor, TSelectedF::kSelPgCId, WC_TABCONTROLA) : nullptr;
        return tabs != nullptr;
    })) << "the editor did not open";
    const auto page = [&] { return static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)); };
    ASSERT_EQ(page(), 0);
    const struct {
        std::initializer_list<WORD> keys;
        int page;
    } steps[] = {{{VK_CONTROL, VK_TAB}, 1},          {{VK_CONTROL, VK_NEXT}, 2},  {{VK_CONTROL, VK_SHIFT, VK_TAB}, 1},
                 {{VK_CONTROL, VK_PRIOR}, 0},        {{VK_CONTROL, VK_PRIOR}, 4}, {{VK_CONTROL, VK_NEXT}, 0}};
    for (const auto& step : steps) {
        testsupport::PressKeys(step.keys);
        EXPECT_TRUE(PumpUntil([&] { return page() == step.page; }, 5000))
            << "page " << page() << " instead of " << step.page;
    }
    testsupport::PressKeys({VK_ESCAPE});
}

// The main window's tool bar and the map's are one Tab stop each, their
// buttons walked by the arrows and pressed with Space.
TEST_F(ProgramKeys, ToolBarsAreTabStopsWalkedByArrows) {
    Start("keys-toolbars", "Start-up page=1\r\n");
    const HWND tools = ControlOf(main_, TMainToolBar::kToolBar1Id, TOOLBARCLASSNAMEA);
    ASSERT_NE(tools, nullptr);
    const std::vector<HWND> round = TabRound();
    EXPECT_EQ(std::count(round.begin(), round.end(), tools), 1) << "the tool bar is no Tab stop";
    ASSERT_TRUE(TabTo(tools));
    const auto hot = [](HWND bar) { return static_cast<int>(SendMessageA(bar, TB_GETHOTITEM, 0, 0)); };
    const auto index = [](HWND bar, int command) {
        return static_cast<int>(SendMessageA(bar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0));
    };
    EXPECT_EQ(hot(tools), index(tools, TMainToolBar::kMetarBtn));
    testsupport::PressKeys({VK_RIGHT});
    testsupport::PressKeys({VK_RIGHT});
    ASSERT_TRUE(PumpUntil([&] { return hot(tools) == index(tools, TMainToolBar::kClockBtn); }, 5000)) << hot(tools);
    testsupport::PressKeys({VK_SPACE});
    HWND clock = nullptr;
    EXPECT_TRUE(PumpUntil([&] {
        clock = FindWindowA(nullptr, "World Clock");
        return clock && IsWindowVisible(clock);
    })) << "the world clock did not open";
    if (clock) PostMessageA(clock, WM_CLOSE, 0, 0);

    // The map page, back from the first page: its tool bar has the keyboard.
    ASSERT_TRUE(ToFront(main_));
    ASSERT_TRUE(TabTo(ControlOf(main_, TMainF::kAtcLv1Id, WC_LISTVIEWA)));
    testsupport::PressKeys({VK_CONTROL, VK_PRIOR});
    testsupport::PressKeys({VK_CONTROL, VK_PRIOR});
    const HWND map = ControlOf(main_, TMapPage::kMapToolBarId, TOOLBARCLASSNAMEA);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Focus() == map; })) << "the focus is on " << Describe(Focus());
    const int layer = index(map, TMapPage::kAirportBtn);
    for (int presses = 0; presses < 30 && hot(map) != layer; ++presses) {
        const int before = hot(map);
        testsupport::PressKeys({VK_RIGHT});
        ASSERT_TRUE(PumpUntil([&] { return hot(map) != before; }, 5000)) << "Right did not move on";
    }
    ASSERT_EQ(hot(map), layer);
    const bool shown = SendMessageA(map, TB_ISBUTTONCHECKED, TMapPage::kAirportBtn, 0) != 0;
    testsupport::PressKeys({VK_SPACE});
    EXPECT_TRUE(PumpUntil([&] { return (SendMessageA(map, TB_ISBUTTONCHECKED, TMapPage::kAirportBtn, 0) != 0) != shown; },
                          5000))
        << "Space did not switch the airports layer";
}

// The FIR, airport and selection pages start at their top row, and Tab
// goes from there down to the lists.
TEST_F(ProgramKeys, PlacePagesStartAtTheirTopRow) {
    Start("keys-top-row", "Start-up page=8\r\n");
    const HWND firCB = ControlOf(main_, TFirPage::kFirCbId, WC_COMBOBOXA);
    ASSERT_NE(firCB, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return Focus() == firCB; }, 5000)) << "the focus is on " << Describe(Focus());
    const std::vector<HWND> round = TabRound();
    const auto at = [&](HWND window) { return std::find(round.begin(), round.end(), window) - round.begin(); };
    EXPECT_LT(at(ControlOf(main_, TFirPage::kFirEId, "Edit")), at(ControlOf(main_, TFirPage::kAtcLvFirId, WC_LISTVIEWA)));

    for (const auto& [first, className] : {std::pair{int{TAirportPage::kAirportCbId}, WC_COMBOBOXA},
                                          std::pair{int{TSelectedPage::kSelCbId}, WC_COMBOBOXA}}) {
        testsupport::PressKeys({VK_CONTROL, VK_TAB});
        const HWND expected = ControlOf(main_, first, className);
        EXPECT_TRUE(PumpUntil([&] { return Focus() == expected; }, 5000))
            << "page " << first << ": the focus is on " << Describe(Focus());
    }
}

// A list reached by Tab shows where the keys go: its first row has the
// focus mark, on the screen too.
TEST_F(ProgramKeys, ListReachedByTabShowsItsFocusMark) {
    Start("keys-list-mark", "Start-up page=1\r\n");
    Load();
    const HWND list = ControlOf(main_, TMainF::kAtcLv1Id, WC_LISTVIEWA);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
    ASSERT_TRUE(TabTo(list));
    ASSERT_TRUE(PressAndFollow({VK_TAB}));
    const testsupport::WindowPicture away = testsupport::ScreenPixels(list);
    ASSERT_FALSE(away.pixels.empty());
    ASSERT_TRUE(PressAndFollow({VK_SHIFT, VK_TAB}));
    ASSERT_EQ(Focus(), list);
    EXPECT_TRUE(PumpUntil([&] { return SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == 0; },
                          5000))
        << "no row has the focus mark";
    EXPECT_TRUE(PumpUntil([&] { return !testsupport::PictureDifference(testsupport::ScreenPixels(list), away).empty(); },
                          5000))
        << "the list looks as without the focus";
}

// A list that has the keys when the data arrive shows where they go: All
// Pilots, the page at start, loaded at start has its first row marked, and a
// reload leaves the mark on the row it was on, so Down goes on from there.
TEST_F(ProgramKeys, ListFilledWithTheKeysShowsItsMark) {
    StartWithAutoload("keys-filled-list", "Start-up page=2\r\n");
    const HWND list = ControlOf(main_, TMainF::kPilLv1Id, WC_LISTVIEWA);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
    ASSERT_EQ(Focus(), list) << "the focus is on " << Describe(Focus());
    EXPECT_TRUE(PumpUntil([&] { return FocusedRow(list) == 0; }, 5000)) << "the mark is on row " << FocusedRow(list);

    testsupport::PressKeys({VK_DOWN});
    testsupport::PressKeys({VK_DOWN});
    ASSERT_TRUE(PumpUntil([&] { return FocusedRow(list) == 2; }, 5000)) << "the mark is on row " << FocusedRow(list);
    Load();
    ASSERT_EQ(Focus(), list) << "after the reload the focus is on " << Describe(Focus());
    EXPECT_EQ(FocusedRow(list), 2) << "the reload moved the mark";
    testsupport::PressKeys({VK_DOWN});
    EXPECT_TRUE(PumpUntil([&] { return FocusedRow(list) == 3; }, 5000)) << "Down went to row " << FocusedRow(list);
}

// The ATC overview, the page at start, filled while its tree has the keys:
// the tree has a caret at once, and Down, End and Home move it.
TEST_F(ProgramKeys, OverviewTreeAnswersTheArrowsAtStart) {
    StartWithAutoload("keys-overview-tree", "Start-up page=7\r\n");
    const HWND tree = ControlOf(main_, TMainF::kOverviewTvId, WC_TREEVIEWA);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(Focus(), tree) << "the focus is on " << Describe(Focus());
    const auto node = [tree](WPARAM which, HTREEITEM from = nullptr) {
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
    };
    const HTREEITEM first = node(TVGN_ROOT);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(node(TVGN_NEXTVISIBLE, first), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return node(TVGN_CARET) == first; }, 5000)) << "the first node has no caret";

    const struct {
        WORD key;
        HTREEITEM caret;
        const char* name;
    } steps[] = {{VK_DOWN, node(TVGN_NEXTVISIBLE, first), "Down"},
                 {VK_END, node(TVGN_LASTVISIBLE), "End"},
                 {VK_HOME, first, "Home"}};
    for (const auto& step : steps) {
        testsupport::PressKeys({step.key});
        EXPECT_TRUE(PumpUntil([&] { return node(TVGN_CARET) == step.caret; }, 5000)) << step.name << " did not move the caret";
    }
}

// In the weather window the arrows go on from the report on show: Down three
// times from the first station of "EDD" shows the fourth, the pop-up menu by
// keys opens at its row and "Copy selected item to Clipboard" copies it.
TEST_F(ProgramKeys, WeatherListArrowsGoOnFromTheReportShown) {
    Start("keys-weather-rows", "Start-up page=1\r\n");
    Load();
    PostMessageA(main_, WM_COMMAND, MainMenuIds::kIcaoReq1Cmd, 0);
    HWND metar = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        metar = maintest::ProcessDialog(process_.dwProcessId, "METAR and TAF Reports");
        return metar && Gui().hwndActive == metar;
    })) << "the weather window did not come up";
    const HWND edit = ControlOf(metar, TMetarF::kMetarE1Id, "Edit");
    const HWND list = ControlOf(metar, TMetarF::kMetarLstVwId, WC_LISTVIEWA);
    const HWND memo = ControlOf(metar, TMetarF::kMemoId, "Edit");
    ASSERT_TRUE(edit && list && memo);
    ASSERT_TRUE(PumpUntil([&] { return Focus() == edit; })) << "the focus is on " << Describe(Focus());
    testsupport::TypeText("EDD\r");
    const auto station = [memo] { return TextOf(memo).substr(0, 4); };
    ASSERT_TRUE(PumpUntil([&] {
        return Focus() == list && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 3 && station().rfind("ED", 0) == 0;
    }, 30000)) << "no reports; the focus is on " << Describe(Focus());
    const std::string first = station();

    for (int row = 1; row <= 3; ++row) {
        testsupport::PressKeys({VK_DOWN});
        ASSERT_TRUE(PumpUntil([&] { return FocusedRow(list) == row; }, 5000))
            << "Down " << row << " left the mark on row " << FocusedRow(list);
    }
    ASSERT_TRUE(PumpUntil([&] { return station() != first; }, 5000)) << "the report of " << first << " is still on show";
    const std::string shown = station();

    testsupport::PressKeys({VK_SHIFT, VK_F10});
    const HWND menu = maintest::WaitForWindow(process_.dwProcessId, "#32768", 5000);
    ASSERT_NE(menu, nullptr) << "Shift+F10 opened no menu";
    RECT menuPlace{}, listPlace{};
    GetWindowRect(menu, &menuPlace);
    GetWindowRect(list, &listPlace);
    EXPECT_TRUE(PtInRect(&listPlace, POINT{menuPlace.left, menuPlace.top}))
        << "the menu opened at " << menuPlace.left << "," << menuPlace.top << ", away from the list";
    testsupport::PressKeys({VK_DOWN});
    testsupport::PressKeys({VK_RETURN});
    EXPECT_TRUE(PumpUntil([&] { return winui::ClipboardText(nullptr).rfind(shown, 0) == 0; }, 5000))
        << "the clipboard holds \"" << winui::ClipboardText(nullptr) << "\" instead of the report of " << shown;
}

// The details windows by keys alone: Enter on a row opens the row's window
// and leaves the keys in the list, where Esc closes it again. F6 hands the
// keys to the window, on its first button, and F6 takes them back to the
// list with the window still open; Esc in the window closes it and the keys
// are back in the list. The ATC window's Refresh is pressed by keys too.
TEST_F(ProgramKeys, DetailsWindowsAreClosedEnteredAndLeftByKeys) {
    Start("keys-details", "Start-up page=2\r\n");
    Load();
    const struct {
        int list;
        const char* caption;
    } kinds[] = {{TMainF::kPilLv1Id, "Flight Details for "}, {TMainF::kAtcLv1Id, "ATC Details for "}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.caption);
        if (kind.list == TMainF::kAtcLv1Id) {
            ASSERT_TRUE(PressAndFollow({VK_CONTROL, VK_PRIOR}));
        }
        const HWND list = ControlOf(main_, kind.list, WC_LISTVIEWA);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
        ASSERT_TRUE(TabTo(list)) << "Tab stuck on " << Describe(Focus());

        const HWND details = OpenDetails(kind.caption);
        ASSERT_NE(details, nullptr) << "Enter opened no details";
        EXPECT_TRUE(KeysIn(main_, list)) << "the keys went to " << Describe(Focus());
        testsupport::PressKeys({VK_ESCAPE});
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(details); }, 5000)) << "Esc in the list left it open";
        EXPECT_TRUE(KeysIn(main_, list)) << "the keys went to " << Describe(Focus());

        ASSERT_EQ(OpenDetails(kind.caption), details);
        testsupport::PressKeys({VK_F6});
        ASSERT_TRUE(PumpUntil([&] { return Gui().hwndActive == details && IsChild(details, Focus()); }, 5000))
            << "F6 left the keys on " << Describe(Focus());
        EXPECT_EQ(ClassOf(Focus()), "Button");
        testsupport::PressKeys({VK_F6});
        EXPECT_TRUE(KeysIn(main_, list)) << "F6 left the keys on " << Describe(Focus());
        EXPECT_TRUE(IsWindowVisible(details));

        testsupport::PressKeys({VK_F6});
        ASSERT_TRUE(PumpUntil([&] { return Gui().hwndActive == details; }, 5000));
        testsupport::PressKeys({VK_ESCAPE});
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(details); }, 5000)) << "Esc in the window left it open";
        EXPECT_TRUE(KeysIn(main_, list)) << "the keys went to " << Describe(Focus());
    }

    // The ATC window's first button refreshes the ATIS; the request gives the
    // keys back to the list.
    const HWND list = Focus();
    const HWND atc = OpenDetails("ATC Details for ");
    ASSERT_NE(atc, nullptr);
    testsupport::PressKeys({VK_F6});
    ASSERT_TRUE(PumpUntil([&] { return Gui().hwndActive == atc; }, 5000));
    ASSERT_EQ(TextOf(Focus()), "Refresh");
    const HWND atis = ControlOf(atc, TAtcDetailsF::kAtisMId, "Edit");
    testsupport::PressKeys({VK_SPACE});
    EXPECT_TRUE(PumpUntil([&] { return TextOf(atis).find(" information K") != std::string::npos; })) << TextOf(atis);
    EXPECT_TRUE(KeysIn(main_, list)) << "the keys went to " << Describe(Focus());

    // F1 in the window: its help.
    testsupport::PressKeys({VK_F6});
    ASSERT_TRUE(PumpUntil([&] { return Gui().hwndActive == atc; }, 5000));
    testsupport::PressKeys({VK_F1});
    const HWND help = maintest::WaitForWindow(process_.dwProcessId, THelpF::kClassName, 10000);
    ASSERT_NE(help, nullptr) << "F1 opened no help";
    PostMessageA(help, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(help); }));
}

// Esc during a load aborts the load, also with a details window open
// (opened while the data come in): the window stays.
TEST_F(ProgramKeys, EscDuringALoadAbortsItAndLeavesTheDetailsOpen) {
    Start("keys-details-load", "Start-up page=2\r\n");
    Load();
    const HWND list = ControlOf(main_, TMainF::kPilLv1Id, WC_LISTVIEWA);
    const HWND bar = ControlOf(main_, TMainF::kStatusBarId, STATUSCLASSNAMEA);
    ASSERT_TRUE(list && bar);
    ASSERT_TRUE(TabTo(list));
    testsupport::HttpGetText(peer_.Port(), "/control/stall/on");
    PostMessageA(main_, WM_COMMAND, MainMenuIds::kDownloadVatsimCmd, 0);
    // The controls go off a moment before the download: its status text
    // tells it runs.
    ASSERT_TRUE(PumpUntil([&] {
        const std::string status = TextOf(bar);
        return status.find("(ESC to abort)") != std::string::npos || status.rfind(" Receiving", 0) == 0;
    })) << TextOf(bar);
    ASSERT_TRUE(KeysIn(main_, list));
    const HWND details = OpenDetails("Flight Details for ");
    ASSERT_NE(details, nullptr) << "Enter opened no details";

    testsupport::PressKeys({VK_ESCAPE});
    HWND box = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (box = maintest::ProcessDialog(process_.dwProcessId, "Orvalink")) != nullptr; }))
        << "Esc did not abort the load";
    EXPECT_NE(maintest::ChildTexts(box).find("Data downloading aborted"), std::string::npos)
        << maintest::ChildTexts(box);
    EXPECT_TRUE(IsWindowVisible(details));
    testsupport::PressKeys({VK_RETURN});
    EXPECT_TRUE(LoadEnded(ControlOf(main_, TMainNetworkBar::kVatsimButtonId, "Button")));
    EXPECT_TRUE(IsWindowVisible(details));
    testsupport::HttpGetText(peer_.Port(), "/control/stall/off");
}

}  // namespace
}  // namespace orvalink
