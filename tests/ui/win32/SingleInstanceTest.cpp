// Starts the real program twice: the second copy must show "Orvalink is
// already running" and end, leaving the first one running.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestPaths.h"
#include "tests/ui/win32/MainTestSupport.h"

namespace {

struct Found {
    DWORD processId;
    const char* className;
    HWND window;
};

BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<Found*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof(className));
    if (owner == found->processId && std::string(className) == found->className && IsWindowVisible(hwnd)) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindow(DWORD processId, const char* className, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        Found found{processId, className, nullptr};
        EnumWindows(&FindTopLevel, reinterpret_cast<LPARAM>(&found));
        if (found.window) return found.window;
        Sleep(50);
    }
    return nullptr;
}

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
    static const std::string folder = [] {
        const std::string f = maintest::RunFolder(
            "singleinstance", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
        testsupport::WriteFileBytes(f + "Orvalink.exe",
                                    testsupport::ReadFileBytes(testsupport::BinaryPath("bin/Orvalink.exe")));
        return f;
    }();
    return folder;
}

PROCESS_INFORMATION StartProgram() {
    std::string command(1, '"');
    command += RunFolder() + "Orvalink.exe";
    command += '"';
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                   &process);
    return process;
}

void EndProcess(PROCESS_INFORMATION& process) {
    if (!process.hProcess) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    process = PROCESS_INFORMATION{};
}

TEST(SingleInstance, SecondCopyShowsMessageAndEnds) {
    PROCESS_INFORMATION first = StartProgram();
    ASSERT_NE(first.hProcess, nullptr);
    HWND mainWindow = WaitForWindow(first.dwProcessId, "TMainF", 30000);
    ASSERT_NE(mainWindow, nullptr) << "the main window did not appear";
    EXPECT_EQ(WindowText(mainWindow), "Orvalink 2.02");
    RECT rect{};
    GetWindowRect(mainWindow, &rect);
    EXPECT_GE(rect.right - rect.left, 795);
    EXPECT_GE(rect.bottom - rect.top, 580);

    PROCESS_INFORMATION second = StartProgram();
    ASSERT_NE(second.hProcess, nullptr);
    HWND box = WaitForWindow(second.dwProcessId, "#32770", 30000);
    ASSERT_NE(box, nullptr) << "the second copy showed no message";
    EXPECT_EQ(WindowText(box), "Orvalink");
    std::string text;
    EnumChildWindows(box, &CollectStaticText, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(text, "Orvalink is already running");
    EXPECT_EQ(WaitForWindow(second.dwProcessId, "TMainF", 10), nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(WaitForSingleObject(second.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(second.hProcess, &code);
    EXPECT_EQ(code, 0u);

    // The first copy still runs and ends when its window closes.
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 20000), WAIT_OBJECT_0);
    EndProcess(second);
    EndProcess(first);
}

}  // namespace
