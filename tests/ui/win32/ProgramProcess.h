// The real program as a process of its own: started from a run folder, its
// windows found by class, and ended whatever state a test left it in.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/TestPaths.h"
#include "tests/ui/win32/MainTestSupport.h"

namespace maintest {

// A run folder (see RunFolder) with the built program in it, made once per
// name for the whole test run; the settings file holds ini.
inline std::string ProgramFolder(
    const std::string& name,
    const std::string& ini = "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n") {
    const std::string folder = RunFolder(name, ini);
    testsupport::WriteFileBytes(folder + "Orvalink.exe",
                                testsupport::ReadFileBytes(testsupport::BinaryPath("bin/Orvalink.exe")));
    return folder;
}

// A visible top-level window of the process with the class name, or nullptr
// when none came within the time.
struct FoundWindow {
    DWORD processId;
    const char* className;
    HWND window;
};

inline BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<FoundWindow*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    if (owner == found->processId && std::string(name) == found->className && IsWindowVisible(hwnd)) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

inline HWND WaitForWindow(DWORD processId, const char* className, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        FoundWindow found{processId, className, nullptr};
        EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&found));
        if (found.window) return found.window;
        Sleep(50);
    }
    return nullptr;
}

// Starts the program found in the folder (a path ending in a separator).
inline PROCESS_INFORMATION StartProgram(const std::string& folder) {
    std::string command = "\"" + folder + "Orvalink.exe\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    return process;
}

// Ends the process if it still runs and lets go of its handles.
inline void EndProcess(PROCESS_INFORMATION& process) {
    if (!process.hProcess) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    process = PROCESS_INFORMATION{};
}

}  // namespace maintest
