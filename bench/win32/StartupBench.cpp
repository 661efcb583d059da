// orvalink-startbench FOLDER [--runs N]
//   The start-up benchmark, run under Wine. FOLDER holds Orvalink.exe beside
//   its reference files and orvalink-bare.exe. Each run starts, in turn, the
//   bare window program and Orvalink.exe (welcome screen off, no autoload)
//   and times each from process start to its main window shown, painted and
//   idle; then it starts itself in step mode, where the program's start-up
//   sequence runs in this process with a recorder of its steps. It prints
//   the best of the runs: both start-up times, their ratio and the steps.
//
// orvalink-startbench --steps FOLDER OUTFILE   (the step mode, internal)
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/StartupSteps.h"
#include "bench/win32/BenchClock.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/SplashUnit.h"
#include "winui/Prompt.h"
#include "winui/Shell.h"

namespace {

using namespace orvalink;

using benchclock::Now;

// Settings of a user who starts the program by hand: no welcome screen, no
// automatic download, a normal window.
void WriteSettings(const std::string& folder) {
    std::ofstream ini(folder + "Orvalink.ini", std::ios::binary | std::ios::trunc);
    ini << "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up window=3\r\nWindow Width=1000\r\n"
           "Window Height=700\r\nWindow Left=0\r\nWindow Top=0\r\n"
           "[ConnectionParameters]\r\nAutoload at start=0\r\n[OtherParameters]\r\nVersion="
        << kSettingsVersion << "\r\n";
}

struct WindowSearch {
    DWORD process = 0;
    const char* mainClass = nullptr;
    HWND main = nullptr;
    bool dialogShown = false;  // a visible dialog: the splash is still up
};

BOOL CALLBACK FindProcessWindows(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.process || !IsWindowVisible(window)) return TRUE;
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, search.mainClass) == 0) search.main = window;
    else if (lstrcmpA(name, "#32770") == 0) search.dialogShown = true;
    return TRUE;
}

BOOL CALLBACK CloseOneWindow(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process) && IsWindowVisible(window)) PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

void CloseProcessWindows(DWORD process) { EnumWindows(CloseOneWindow, static_cast<LPARAM>(process)); }

// Starts EXE in FOLDER and returns the milliseconds until its window of
// MAINCLASS is visible, the splash is gone and its thread has returned to
// the message loop (so the first paint is done); -1 on failure.
double TimeStart(const std::string& exe, const std::string& folder, const char* mainClass) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + exe + "\"";
    const double start = Now();
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start %s (%lu)\n", exe.c_str(), GetLastError());
        return -1;
    }
    double elapsed = -1;
    for (;;) {
        WindowSearch search{process.dwProcessId, mainClass};
        EnumWindows(FindProcessWindows, reinterpret_cast<LPARAM>(&search));
        if (search.main && !search.dialogShown) {
            DWORD_PTR result = 0;
            // Answered only once the thread is back in its message loop.
            if (SendMessageTimeoutA(search.main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) elapsed = Now() - start;
            break;
        }
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0 || Now() - start > 60000) break;
        Sleep(10);
    }
    CloseProcessWindows(process.dwProcessId);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

class StepRecorder : public IStartupSteps {
public:
    explicit StepRecorder(double start) : last_(start) {}
    void Mark(const char* step) override {
        const double now = Now();
        steps_.push_back({step, now - last_});
        last_ = now;
    }
    void Add(const char* step, double ms) { steps_.push_back({step, ms}); }
    bool Has(const std::string& step) const {
        return std::any_of(steps_.begin(), steps_.end(), [&](const auto& s) { return s.first == step; });
    }
    const std::vector<std::pair<std::string, double>>& Steps() const { return steps_; }

private:
    double last_;
    std::vector<std::pair<std::string, double>> steps_;
};

// The program's start-up sequence in this process, as WinMain runs it,
// with every step timed; the steps go to OUTFILE, one "ms<TAB>name" a line.
int RunSteps(const std::string& folder, const std::string& outFile) {
    StepRecorder steps(Now());
    // What the system spent before main: loading the program and its DLLs.
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    steps.Add("process start to main", static_cast<double>(ticks(now) - ticks(created)) / 10000.0);
    winui::SetApplicationTitle("Orvalink");
    TSplashF splash;
    splash.CreateAndShow();
    steps.Mark("splash window");
    winui::Win32Prompt prompt;
    winui::Win32Shell shell;
    MainEnvironment environment{&prompt, &shell, folder + "Orvalink.exe"};
    environment.steps = &steps;
    environment.pagesAfterFirstPaint = true;
    TMainF mainForm(environment);
    if (!mainForm.CreateWindowAndShow(SW_SHOWNORMAL, &splash)) return 1;
    MSG message;
    while (!steps.Has("first paint") && GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    steps.Mark("idle");
    std::ofstream out(outFile, std::ios::trunc);
    for (const auto& [name, ms] : steps.Steps()) out << ms << '\t' << name << '\n';
    out.close();
    PostMessageA(mainForm.Handle(), WM_CLOSE, 0, 0);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

std::string ThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// One step-mode run in a process of its own (the program's tables are
// global, so each run starts clean).
std::vector<std::pair<std::string, double>> StepsOnce(const std::string& folder) {
    const std::string outFile = folder + "startbench-steps.txt";
    DeleteFileA(outFile.c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // No backslash before a closing quote: it would escape the quote.
    const std::string bareFolder = folder.substr(0, folder.size() - 1);
    std::string commandLine = "\"" + ThisProgram() + "\" --steps \"" + bareFolder + "\" \"" + outFile + "\"";
    std::vector<std::pair<std::string, double>> steps;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return steps;
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream in(outFile);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double ms = 0;
        std::string name;
        if (fields >> ms && std::getline(fields >> std::ws, name)) steps.push_back({name, ms});
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--steps") return RunSteps(args[1] + "\\", args[2]);
    if (args.empty()) {
        std::fprintf(stderr, "usage: orvalink-startbench FOLDER [--runs N]\n");
        return 2;
    }
    std::string folder = args[0];
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    int runs = 5;
    if (args.size() == 3 && args[1] == "--runs") runs = std::max(1, std::atoi(args[2].c_str()));

    double bestBare = -1, bestProgram = -1;
    std::vector<std::string> order;
    std::map<std::string, double> bestStep;
    for (int run = 0; run < runs; ++run) {
        const double bare = TimeStart(folder + "orvalink-bare.exe", folder, "OrvalinkBareWindow");
        WriteSettings(folder);
        const double program = TimeStart(folder + "Orvalink.exe", folder, TMainF::kClassName);
        std::printf("run %d: bare window %.0f ms, Orvalink %.0f ms\n", run + 1, bare, program);
        if (bare >= 0 && (bestBare < 0 || bare < bestBare)) bestBare = bare;
        if (program >= 0 && (bestProgram < 0 || program < bestProgram)) bestProgram = program;
        WriteSettings(folder);
        for (const auto& [name, ms] : StepsOnce(folder)) {
            if (!bestStep.count(name)) {
                order.push_back(name);
                bestStep[name] = ms;
            } else {
                bestStep[name] = std::min(bestStep[name], ms);
            }
        }
    }
    std::printf("\nbest of %d runs\n", runs);
    std::printf("  bare window program   %7.0f ms\n", bestBare);
    std::printf("  Orvalink main window  %7.0f ms\n", bestProgram);
    if (bestBare > 0 && bestProgram > 0) std::printf("  ratio                 %7.1f x\n", bestProgram / bestBare);
    std::printf("\nstart-up steps in process (best of %d, ms each)\n", runs);
    double total = 0;
    for (const auto& name : order) {
        std::printf("  %-34s %7.1f\n", name.c_str(), bestStep[name]);
        total += bestStep[name];
    }
    std::printf("  %-34s %7.1f\n", "sum", total);
    return bestBare < 0 || bestProgram < 0 ? 1 : 0;
}
