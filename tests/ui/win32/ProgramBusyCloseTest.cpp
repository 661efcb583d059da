// The real program asked to close, without typed keys, while a download pours
// in at full loopback speed (a server that sends its body without a length
// and without end): a posted WM_CLOSE (the task bar, the tray's Exit), the
// close box's command (what Wine posts for the window manager's close),
// File > Exit's command, and File > Exit clicked. The program ends about as
// fast as when it is closed idle, with no message box, whatever the traffic.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainNetworkBar.h"

namespace {

using orvalink::MainMenuIds;

// A message box of the process (dialog class), or nullptr.
struct FoundBox {
    DWORD processId;
    HWND box;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<FoundBox*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (owner != found->processId || std::string(name) != "#32770" || !IsWindowVisible(hwnd)) return TRUE;
    found->box = hwnd;
    return FALSE;
}

// Notes the box's texts and, in the server warning, chooses to load nothing,
// so that OK ends the load.
BOOL CALLBACK ReadAndChooseNothing(HWND child, LPARAM param) {
    char text[512] = {};
    GetWindowTextA(child, text, sizeof text);
    if (*text) *reinterpret_cast<std::string*>(param) += std::string(text) + " / ";
    if (std::string(text) == "Do not load any data") SendMessageA(child, BM_CLICK, 0, 0);
    return TRUE;
}

class BusyClose : public maintest::LoadedProgramTest {
protected:
    // Closes (close() posts or clicks) and returns the milliseconds until the
    // process is gone; a message box on the way is noted and answered.
    DWORD CloseAndTime(const std::function<void()>& close) {
        const DWORD start = GetTickCount();
        HWND answered = nullptr;
        close();
        while (WaitForSingleObject(process_.hProcess, 20) == WAIT_TIMEOUT) {
            if (GetTickCount() - start > 30000) {
                ADD_FAILURE() << "the program still runs 30 s after the close";
                break;
            }
            FoundBox found{process_.dwProcessId, nullptr};
            EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&found));
            if (!found.box || found.box == answered) continue;
            answered = found.box;
            std::string text;
            EnumChildWindows(found.box, &ReadAndChooseNothing, reinterpret_cast<LPARAM>(&text));
            ADD_FAILURE() << "a message box on the way out: " << text;
            PostMessageA(found.box, WM_COMMAND, IDOK, 0);
        }
        const DWORD took = GetTickCount() - start;
        DWORD code = 1;
        GetExitCodeProcess(process_.hProcess, &code);
        EXPECT_EQ(code, 0u);
        return took;
    }

    // The close of an idle program, the yardstick: taken just before each
    // busy close, so both see the same load on the machine.
    DWORD IdleCloseMs() {
        StartLoaded("busyclose-idle");
        const DWORD idle = CloseAndTime([this] { PostMessageA(main_, WM_CLOSE, 0, 0); });
        maintest::EndProcess(process_);
        return idle;
    }

    // File > Exit with the mouse: the menu bar's first item, then the last
    // item of its menu; false when the menu never opened.
    bool ClickFileExit() {
        if (!testsupport::PumpUntil([&] { return SetForegroundWindow(main_) && GetForegroundWindow() == main_; }, 5000))
            return false;
        POINT client{0, 0};
        ClientToScreen(main_, &client);
        testsupport::ClickAt(POINT{client.x + 12, client.y - GetSystemMetrics(SM_CYMENU) / 2});
        HWND menu = maintest::WaitForWindow(process_.dwProcessId, "#32768", 5000);
        if (!menu) return false;
        RECT shown{};
        GetWindowRect(menu, &shown);
        testsupport::ClickAt(POINT{shown.left + 20, shown.bottom - 10});
        return true;
    }
};

struct CloseWay {
    const char* name;
    UINT msg;  // posted with wParam; 0: File > Exit clicked
    WPARAM wParam;
};

class BusyCloseBy : public BusyClose, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(BusyCloseBy, EndsAsFastAsWhenIdle) {
    const DWORD idle = IdleCloseMs();
    if (HasFatalFailure()) return;
    StartLoaded(std::string("busyclose-") + GetParam().name);
    if (HasFatalFailure()) return;
    testsupport::HttpGetText(peer_.Port(), "/control/endless/on");
    PostMessageA(main_, WM_COMMAND, MainMenuIds::kDownloadVatsimCmd, 0);
    // Pouring in: megabytes on their way, far short of the download's limit.
    const std::string data = folder_ + "orvalink.tmp";
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            WIN32_FILE_ATTRIBUTE_DATA info{};
            return GetFileAttributesExA(data.c_str(), GetFileExInfoStandard, &info) && info.nFileSizeLow > (4u << 20);
        },
        30000))
        << "the endless download did not come";

    const DWORD busy = CloseAndTime([&] {
        if (GetParam().msg) PostMessageA(main_, GetParam().msg, GetParam().wParam, 0);
        else EXPECT_TRUE(ClickFileExit()) << "the File menu did not open";
    });
    // About as fast as an idle close: within half as much again and a second,
    // as the Esc tests hold it; a close that waits on the transfer fails.
    EXPECT_LE(busy, 1000 + idle * 3 / 2) << "closed after " << busy << " ms; idle, a close takes " << idle << " ms";
    EXPECT_FALSE(testsupport::FileExists(data)) << "a partial download was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    FullSpeedDownload, BusyCloseBy,
    ::testing::Values(CloseWay{"PostedClose", WM_CLOSE, 0}, CloseWay{"CloseBox", WM_SYSCOMMAND, SC_CLOSE},
                      CloseWay{"FileExit", WM_COMMAND, MainMenuIds::kExitCmd},
                      CloseWay{"FileExitByMouse", 0, 0}),
    [](const ::testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

}  // namespace
