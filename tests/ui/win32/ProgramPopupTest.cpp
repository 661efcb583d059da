// The notification pop-up of the shipped program, met while the user types
// elsewhere or turns to another program: Orvalink.exe as a process of its own
// with every controller selected, the fake network leaving one out at each
// download, and real keys and clicks through the system's input queue.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/ConnectUnit.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainNetworkBar.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/NotifyMsgUnit.h"

namespace orvalink {
namespace {

using maintest::ChildControl;
using maintest::ControlText;
using testsupport::PumpUntil;

// Every controller selected, pop-ups always, no sound, no simulator messages;
// the controllers' page on show.
std::string PopupIni(int port) {
    return maintest::FakeVatsimIni(port, "Start-up page=1\r\n") +
           "Selection Definitions=EVERYONE\r\n"
           "[NotificationSettings]\r\nFS messages=0\r\nPopup windows=3\r\nNotify with sound=0\r\n";
}

std::string EveryoneSelection() {
    std::string definitions = "[Names]\r\n[AtcCountry]\r\n[AtcFir]\r\n[AtcCode]\r\n[AtcCallsign]\r\n";
    for (char c = 'A'; c <= 'Z'; ++c) definitions += std::string(1, c) + "\r\n";
    return definitions + "[PilAirline]\r\n[PilCallsign]\r\n[PilOrigCode]\r\n[PilDestCode]\r\n[PilOrigFir]\r\n"
                         "[PilDestFir]\r\n[PilOrigCountry]\r\n[PilDestCountry]\r\n[UserID]\r\nPilOperator=OR\r\n"
                         "IncludeSup=0\r\n";
}

// A window of another program, the test's own process: on top in a corner
// of the screen, away from the program's windows, until the user turns to it.
class OtherProgram {
public:
    OtherProgram() {
        WNDCLASSA type{};
        type.lpfnWndProc = DefWindowProcA;
        type.hInstance = GetModuleHandleA(nullptr);
        type.hCursor = LoadCursor(nullptr, IDC_ARROW);
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        type.lpszClassName = "OtherProgram";
        RegisterClassA(&type);  // once for the run; later cases find it registered
        window_ = CreateWindowExA(WS_EX_TOPMOST, "OtherProgram", "Another program", WS_OVERLAPPEDWINDOW, 0,
                                  GetSystemMetrics(SM_CYSCREEN) - 220, 240, 160, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
    ~OtherProgram() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }
    // A click in it, as the window manager sees the user's where that can
    // be done: it becomes the active window.
    void TurnTo() const {
        RECT client{};
        GetClientRect(window_, &client);
        POINT middle{client.right / 2, client.bottom / 2};
        ClientToScreen(window_, &middle);
        EXPECT_EQ(GetAncestor(WindowFromPoint(middle), GA_ROOT), window_) << "another window covers it";
        if (!testsupport::ClickOnDisplay(middle)) testsupport::ClickAt(middle);
    }

private:
    HWND window_ = nullptr;
};

class ProgramPopup : public maintest::ShippedProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "80", "--refdata",
                                                 testsupport::SourcePath("refdata/orvalink.dat")}))
            << peer_.Error();
        testsupport::HttpGetText(peer_.Port(), "/control/turnover/on");
        const std::string folder = maintest::ProgramFolder("popup-keys", PopupIni(peer_.Port()));
        ASSERT_TRUE(testsupport::WriteFileBytes(folder + "EVERYONE.sel", EveryoneSelection()));
        ASSERT_NO_FATAL_FAILURE(Launch(folder));
        vatsim_ = ChildControl(main_, TMainNetworkBar::kVatsimButtonId, "Button");
        ASSERT_NE(vatsim_, nullptr);
    }
    // The pop-up once it shows, else nullptr.
    HWND Popup() const {
        char caption[64] = {};
        for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != process_.dwProcessId || !IsWindowVisible(window)) continue;
            GetWindowTextA(window, caption, sizeof caption);
            if (std::string(caption).rfind("Orvalink Notification", 0) == 0) return window;
        }
        return nullptr;
    }
    // A load of the network's data, as the automatic reload starts it, with
    // the text typed while it runs; true once it has ended and the pop-up
    // shows its lines.
    bool ReloadBringsThePopup(const std::string& typed) {
        PostMessageA(main_, WM_COMMAND, MainMenuIds::kDownloadVatsimCmd, 0);
        if (!PumpUntil([&] { return !IsWindowEnabled(vatsim_); }, 5000)) return false;
        testsupport::TypeText(typed);
        return PumpUntil([&] { return IsWindowEnabled(vatsim_) && Popup() != nullptr; }, 30000);
    }

    // A click on a controller of the controllers' page (0 the first, 1 the
    // next; each case clicks one not yet selected): its ATC details window,
    // or nullptr when none opened. The click itself brings the main window to
    // the front: a push from outside the program would deactivate it for a
    // moment under Wine, and with the pop-up on show that is a turn to
    // another program.
    HWND OpenAtcDetails(int controller) {
        const HWND list = ChildControl(main_, TMainF::kAtcLv1Id, WC_LISTVIEWA);
        if (!list) return nullptr;
        POINT row{40, 30 + 20 * controller};
        ClientToScreen(list, &row);
        if (GetAncestor(WindowFromPoint(row), GA_ROOT) != main_) {
            ADD_FAILURE() << "the controller is under " << maintest::Describe(WindowFromPoint(row));
            return nullptr;
        }
        if (!testsupport::ClickOnDisplay(row)) testsupport::ClickAt(row);
        HWND details = nullptr;
        PumpUntil([&] {
            maintest::FoundWindow found{process_.dwProcessId, "#32770", nullptr, "ATC Details for ", true};
            EnumWindows(&maintest::FindProcessWindow, reinterpret_cast<LPARAM>(&found));
            return (details = found.window) != nullptr;
        });
        return details;
    }
    // The weather window shown by the "Metars" menu's station request, the
    // active window as the request makes it.
    HWND OpenWeather() {
        PostMessageA(main_, WM_COMMAND, MainMenuIds::kIcaoReq1Cmd, 0);
        HWND weather = nullptr;
        const bool shown = PumpUntil([&] {
            weather = FindWindowA(nullptr, "METAR and TAF Reports");
            return weather && IsWindowVisible(weather) && !IsIconic(weather) && Gui().hwndActive == weather &&
                   GetForegroundWindow() == weather;
        });
        return shown ? weather : nullptr;
    }

    testsupport::PeerProcess peer_;
    HWND vatsim_ = nullptr;
};

// Letters typed into a dialog's box while a reload brings the pop-up, and
// after it shows, all reach the box: the pop-up shows on top without taking
// the keys. Once the user clicks one of its lines it has them, and Esc
// closes it.
TEST_F(ProgramPopup, ShowsWithoutTakingTheKeysAndClosesOnEscAfterAClick) {
    PostMessageA(main_, WM_COMMAND, MainMenuIds::kConnectionParametersCmd, 0);
    HWND box = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        const HWND active = Gui().hwndActive;
        box = active && active != main_ ? ChildControl(active, TConnectF::kTsLoginId, "Edit") : nullptr;
        return box != nullptr;
    })) << "the Connection Parameters dialog did not open";
    const HWND dialog = GetAncestor(box, GA_ROOT);
    while (Gui().hwndFocus != box) {
        const HWND before = Gui().hwndFocus;
        testsupport::PressKeys({VK_TAB});
        ASSERT_TRUE(PumpUntil([&] { return Gui().hwndFocus != before; }, 5000)) << "Tab did not move on";
    }
    testsupport::TypeText("ED");
    ASSERT_TRUE(PumpUntil([&] { return ControlText(box) == "ED"; })) << ControlText(box);

    ASSERT_TRUE(ReloadBringsThePopup("D")) << "no pop-up after the reload";
    const HWND popup = Popup();
    EXPECT_EQ(GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    testsupport::TypeText("F");
    EXPECT_TRUE(PumpUntil([&] { return ControlText(box) == "EDDF"; }, 5000))
        << "the box has \"" << ControlText(box) << "\"; the keys are in " << maintest::Describe(Gui().hwndFocus);
    EXPECT_EQ(Gui().hwndActive, dialog);
    EXPECT_TRUE(IsWindowVisible(popup));

    // A click on a line gives the pop-up the keys; Esc then closes it.
    const HWND list = ChildControl(popup, TNotifyMsgF::kMsgLvId, WC_LISTVIEWA);
    ASSERT_NE(list, nullptr);
    // The first line, clicked as the window manager sees the user's click
    // where that can be done.
    POINT line{40, 8};
    ClientToScreen(list, &line);
    if (!testsupport::ClickOnDisplay(line)) testsupport::ClickAt(line);
    ASSERT_TRUE(PumpUntil([&] { return Gui().hwndFocus == list; }, 5000))
        << "the click left the keys in " << maintest::Describe(Gui().hwndFocus);
    testsupport::PressKeys({VK_ESCAPE});
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(popup); }, 5000)) << "Esc left the pop-up open";
}

// The user turns to another program while the pop-up shows: the details
// window hides, the weather window is minimised and the main window comes
// back to the front, the pop-up still on show. Once the pop-up is closed,
// turning to the other program changes nothing.
TEST_F(ProgramPopup, TurningToAnotherProgramBringsTheMainWindowBack) {
    const OtherProgram other;
    ASSERT_TRUE(ReloadBringsThePopup("")) << "no pop-up after the load";
    const HWND popup = Popup();
    for (const bool popupShown : {true, false}) {
        SCOPED_TRACE(popupShown ? "the pop-up shows" : "no pop-up");
        const HWND weather = OpenWeather();
        ASSERT_NE(weather, nullptr) << "the weather window did not open";
        const HWND details = OpenAtcDetails(popupShown ? 0 : 1);
        ASSERT_NE(details, nullptr) << "the click opened no ATC details";
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main_; })) << "the main window is not in front";
        ASSERT_EQ(IsWindowVisible(popup) != FALSE, popupShown);

        other.TurnTo();
        if (popupShown) {
            EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(details); })) << "the details window stayed";
            EXPECT_TRUE(PumpUntil([&] { return IsIconic(weather) != FALSE; })) << "the weather window stayed";
            EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main_ && Gui().hwndActive == main_; }))
                << "the main window did not come back; in front: " << maintest::Describe(GetForegroundWindow());
            EXPECT_TRUE(IsWindowVisible(popup));
            // Closed as its close box does.
            PostMessageA(popup, WM_CLOSE, 0, 0);
            ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(popup); }));
        } else {
            ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Handle(); }))
                << "the other program did not come to the front";
            // What the program would do comes a moment later.
            PumpUntil([] { return false; }, 1500);
            EXPECT_EQ(GetForegroundWindow(), other.Handle())
                << "in front: " << ControlText(GetForegroundWindow());
            EXPECT_TRUE(IsWindowVisible(details));
            EXPECT_FALSE(IsIconic(weather));
        }
    }
}

}  // namespace
}  // namespace orvalink
