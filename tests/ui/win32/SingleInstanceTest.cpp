// Starts the real program twice: the second copy must show "Orvalink is
// already running" and end, leaving the first one running.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestPaths.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"

namespace {

// Callback for EnumChildWindows: it appends the text of each child whose class is "Static" (any
// case) to the std::string behind param, skips empty texts and returns TRUE so every child is
// visited. Texts are joined with no separator, so the check below expects exactly one non-empty
// label.
BOOL CALLBACK CollectStaticText(HWND hwnd, LPARAM param) {
    char className[32] = {};
    GetClassNameA(hwnd, className, sizeof(className));
    if (lstrcmpiA(className, "Static") == 0) {
        char text[256] = {};
        GetWindowTextA(hwnd, text, sizeof(text));
        if (text[0]) *reinterpret_cast<std::string*>(param) += text;
    }
    return TRUE;
}

std::string WindowText(HWND hwnd) {
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

// The program beside the fixture reference files, in a folder of its own.
std::string RunFolder() {
    // The function-local static computes the folder once, so both copies in the test start from
    // the same folder.
    static const std::string folder = maintest::ProgramFolder("singleinstance");
    return folder;
}

PROCESS_INFORMATION StartProgram() { return maintest::StartProgram(RunFolder()); }

TEST(SingleInstance, SecondCopyShowsMessageAndEnds) {
    PROCESS_INFORMATION first = StartProgram();
    ASSERT_NE(first.hProcess, nullptr);
    // The first copy must show its main window before the second starts, so the second meets an
    // instance already running.
    HWND mainWindow = maintest::WaitForWindow(first.dwProcessId, "TMainF", 30000);
    ASSERT_NE(mainWindow, nullptr) << "the main window did not appear";
    EXPECT_EQ(WindowText(mainWindow), "Orvalink 2.02");
    RECT rect{};
    GetWindowRect(mainWindow, &rect);
    EXPECT_GE(rect.right - rect.left, 795);
    EXPECT_GE(rect.bottom - rect.top, 580);

    PROCESS_INFORMATION second = StartProgram();
    ASSERT_NE(second.hProcess, nullptr);
    HWND box = maintest::WaitForWindow(second.dwProcessId, "#32770", 30000);
    ASSERT_NE(box, nullptr) << "the second copy showed no message";
    EXPECT_EQ(WindowText(box), "Orvalink");
    std::string text;
    EnumChildWindows(box, &CollectStaticText, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(text, "Orvalink is already running");
    // A very short wait is enough here: the second copy must not create a main window at all.
    EXPECT_EQ(maintest::WaitForWindow(second.dwProcessId, "TMainF", 10), nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(WaitForSingleObject(second.hProcess, 20000), WAIT_OBJECT_0);
    // The value starts at 1 so that a failed GetExitCodeProcess cannot pass as exit code 0.
    DWORD code = 1;
    GetExitCodeProcess(second.hProcess, &code);
    EXPECT_EQ(code, 0u);

    // The first copy still runs and ends when its window closes.
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 20000), WAIT_OBJECT_0);
    maintest::EndProcess(second);
    maintest::EndProcess(first);
}

}  // namespace
