// The real program as a process of its own: started from a run folder, its
// windows found by class, and ended whatever state a test left it in.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainNetworkBar.h"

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

// A visible top-level window of the process with the class name (and the
// caption, when one is given; with prefix, a caption that begins with it),
// or nullptr when none came within the time.
struct FoundWindow {
    DWORD processId;
    const char* className;
    HWND window;
    const char* caption = nullptr;
    bool prefix = false;
};

inline BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<FoundWindow*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    char caption[128] = {};
    if (found->caption) GetWindowTextA(hwnd, caption, sizeof(caption));
    const std::string shown(caption);
    if (owner == found->processId && std::string(name) == found->className && IsWindowVisible(hwnd) &&
        (!found->caption || (found->prefix ? shown.rfind(found->caption, 0) == 0 : shown == found->caption))) {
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

// A visible dialog of the process with the caption ("Orvalink" for the
// program's message boxes), or nullptr.
inline HWND ProcessDialog(DWORD processId, const char* caption) {
    FoundWindow found{processId, "#32770", nullptr, caption};
    EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// The texts of a window's children, each followed by " / ".
inline BOOL CALLBACK AppendChildText(HWND child, LPARAM param) {
    char text[512] = {};
    GetWindowTextA(child, text, sizeof(text));
    if (*text) *reinterpret_cast<std::string*>(param) += std::string(text) + " / ";
    return TRUE;
}

inline std::string ChildTexts(HWND window) {
    std::string texts;
    EnumChildWindows(window, &AppendChildText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The text of a control of another process (WM_GETTEXT is carried across).
inline std::string ControlText(HWND window) {
    char text[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    return text;
}

inline std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A window as a failure names it.
inline std::string Describe(HWND window) {
    return window ? ClassOf(window) + " id " + std::to_string(GetDlgCtrlID(window)) : "nothing";
}

struct ChildById {
    int id;
    const char* className;
    HWND found;
};

inline BOOL CALLBACK FindChildById(HWND child, LPARAM param) {
    auto* wanted = reinterpret_cast<ChildById*>(param);
    if (GetDlgCtrlID(child) != wanted->id || ClassOf(child) != wanted->className) return TRUE;
    wanted->found = child;
    return FALSE;
}

// The control of the class with the id anywhere inside top, or nullptr.
inline HWND ChildControl(HWND top, int id, const char* className) {
    ChildById wanted{id, className, nullptr};
    EnumChildWindows(top, &FindChildById, reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

// Bytes of a file, 0 when it is not there.
inline unsigned long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info)) return 0;
    return (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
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

// The shipped program started in a run folder of its own (see RunFolder)
// against the fake network on the port, and its VATSIM data loaded once, so
// that it is idle with data on show. Empty when that went well, else what
// went wrong.
struct LoadedProgram {
    std::string folder;
    PROCESS_INFORMATION process{};
    HWND main = nullptr;
};

inline std::string StartLoadedProgram(const std::string& name, int port, LoadedProgram& program) {
    program.folder = RunFolder(name, FakeVatsimIni(port));
    testsupport::WriteFileBytes(program.folder + "Orvalink.exe",
                                testsupport::ReadFileBytes(testsupport::BinaryPath("bin/Orvalink.exe")));
    program.process = StartProgram(program.folder);
    if (!program.process.hProcess) return "the program did not start";
    program.main = WaitForWindow(program.process.dwProcessId, "TMainF", 30000);
    if (!program.main) return "the main window did not appear";
    HWND button = GetDlgItem(program.main, orvalink::TMainNetworkBar::kVatsimButtonId);
    PostMessageA(program.main, WM_COMMAND, orvalink::MainMenuIds::kDownloadVatsimCmd, 0);
    if (!testsupport::PumpUntil(
            [&] { return testsupport::FileExists(program.folder + "VATSIM.tmp") && IsWindowEnabled(button); }, 30000))
        return "the first load did not end";
    return "";
}

// Ends the process if it still runs and lets go of its handles.
inline void EndProcess(PROCESS_INFORMATION& process) {
    if (!process.hProcess) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    process = PROCESS_INFORMATION{};
}

// A fixture with the fake network beside the shipped program: each case
// starts the program with the network loaded once (StartLoaded) and finds it
// ended afterwards, whatever state it was left in.
class LoadedProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "200"})) << peer_.Error();
    }
    void TearDown() override { EndProcess(process_); }

    void StartLoaded(const std::string& name) {
        LoadedProgram program;
        const std::string error = StartLoadedProgram(name, peer_.Port(), program);
        folder_ = program.folder;
        process_ = program.process;
        main_ = program.main;
        ASSERT_EQ(error, "");
    }

    testsupport::PeerProcess peer_;
    std::string folder_;
    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
};

// A fixture for one run of the shipped program: Launch starts it from a run
// folder and waits for its main window; the case's end asks it to close and
// ends it if it does not.
class ShippedProgramTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (process_.hProcess) {
            if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
            WaitForSingleObject(process_.hProcess, 20000);
        }
        EndProcess(process_);
    }

    void Launch(const std::string& folder) {
        folder_ = folder;
        process_ = StartProgram(folder_);
        ASSERT_NE(process_.hProcess, nullptr);
        main_ = WaitForWindow(process_.dwProcessId, "TMainF", 30000);
        ASSERT_NE(main_, nullptr) << "the main window did not appear";
        thread_ = GetWindowThreadProcessId(main_, nullptr);
    }
    // The VATSIM data loaded through the menu command, again when loaded:
    // true once they are on show and the VATSIM button is back.
    bool LoadVatsim() {
        const HWND button = ChildControl(main_, orvalink::TMainNetworkBar::kVatsimButtonId, "Button");
        DeleteFileA((folder_ + "VATSIM.tmp").c_str());
        PostMessageA(main_, WM_COMMAND, orvalink::MainMenuIds::kDownloadVatsimCmd, 0);
        return button && testsupport::PumpUntil(
                             [&] { return testsupport::FileExists(folder_ + "VATSIM.tmp") && IsWindowEnabled(button); },
                             30000);
    }
    // The program's active window and focus.
    GUITHREADINFO Gui() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(thread_, &info);
        return info;
    }

    std::string folder_;
    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
    DWORD thread_ = 0;
};

}  // namespace maintest
