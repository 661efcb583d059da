// orvalink-detailsbench FOLDER DATAFILE
//   The flight details window under the keys, run under Wine by
//   bench/details.sh. FOLDER holds the reference files; DATAFILE is a VATSIM
//   status file, loaded as a saved data file. With the window open on the
//   first pilot of All Pilots, it times single Down keys from the key to the
//   window finished (showing the list's pilot, nothing left to paint, no
//   message waiting), then holds Down as auto-repeat does (30 keys a second
//   for a second) and times from the release to the window finished. It
//   prints the times with the number of times the window was filled.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data/GlobalUnit.h"
#include "base/Prompt.h"
#include "data/Settings.h"
#include "bench/win32/BenchClock.h"
#include "ui/win32/MainUnit.h"
#include "winui/MessagePump.h"
#include "winui/Shell.h"

namespace {

using namespace orvalink;

using benchclock::Now;

void SendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, 0));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// How often the details window was filled: its caption is set once a fill.
HWND watched = nullptr;
int fills = 0;
LRESULT CALLBACK CountFills(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code >= 0 && message->hwnd == watched && message->message == WM_SETTEXT) ++fills;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Auto-repeat's key-downs at 30 a second for a second, then the release:
// from another thread, while the program runs.
std::atomic<double> released{0};
DWORD WINAPI HoldDown(void*) {
    for (int k = 0; k < 30; ++k) {
        SendKey(VK_DOWN, false);
        Sleep(33);
    }
    SendKey(VK_DOWN, true);
    released = Now();
    return 0;
}

bool NothingToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) return false;
    return true;
}

struct Bench {
    TMainF& main;
    winui::ListView& list;
    TFDetails& details;

    bool Finished() {
        const int index = list.SelectedIndex();
        MSG waiting{};
        return index >= 0 && details.IsVisible() && details.Callsign() == list.Model().Item(index).Text(1) &&
               NothingToPaint(details.Handle()) && !PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE);
    }
    // Runs the program until the window is finished; the moment it was, or
    // a negative time after 10 s.
    double RunUntilFinished() {
        const double start = Now();
        for (;;) {
            winui::MessagePump::ProcessMessages();
            if (Finished()) return Now();
            if (Now() - start > 10000) return -1;
            Sleep(0);
        }
    }
};

// A message would stop the run: it is printed and answered as Cancel would.
class PrintedPrompt : public IPrompt {
public:
    PromptAnswer Show(PromptKind, PromptButtons buttons, const std::string& text) override {
        std::printf("message: %s\n", text.c_str());
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok
               : buttons == PromptButtons::YesNo ? PromptAnswer::No
               : buttons == PromptButtons::AbortIgnore ? PromptAnswer::Ignore
                                                       : PromptAnswer::Cancel;
    }
};

void WriteSettings(const std::string& folder) {
    std::ofstream ini(folder + "Orvalink.ini", std::ios::binary | std::ios::trunc);
    ini << "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=1\r\nWindow Width=1000\r\n"
           "Window Height=700\r\n[ConnectionParameters]\r\nAutoload at start=0\r\nOutdated Data Warning=-1\r\n[OtherParameters]\r\nVersion="
        << kSettingsVersion << "\r\n";
}

int Run(const std::string& folder, const std::string& dataFile) {
    WriteSettings(folder);
    PrintedPrompt prompt;
    winui::Win32Shell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    if (!main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr)) return 1;
    // The pages made after the first paint, first.
    const double made = Now();
    while (main.Pages().PagesLeftToMake() || main.PagesPending()) {
        if (Now() - made > 10000) return 1;
        winui::MessagePump::ProcessMessages();
        Sleep(1);
    }
    const std::string copy = folder + "bench.sat";
    if (!CopyFileA(dataFile.c_str(), copy.c_str(), FALSE)) {
        std::printf("cannot copy %s\n", dataFile.c_str());
        return 1;
    }
    if (main.Session().LoadDataFile(copy) != LoadOutcome::Loaded) {
        std::printf("cannot load %s\n", dataFile.c_str());
        return 1;
    }
    main.PageControl1().SetActivePage(kFlightsPage);
    Bench bench{main, main.List(TMainF::kPilLv1Id), main.Details().FDetails()};
    const int rows = bench.list.ItemCount();
    if (rows < 80) {
        std::printf("too few flights: %d\n", rows);
        return 1;
    }
    bench.list.SelectIndex(0);
    main.Details().ShowFlightDetails(bench.list, true);
    SetForegroundWindow(main.Handle());
    SetFocus(bench.list.Handle());
    if (bench.RunUntilFinished() < 0) return 1;
    watched = bench.details.Handle();
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountFills, nullptr, GetCurrentThreadId());

    // Single keys, each given time to finish.
    std::vector<double> single;
    fills = 0;
    for (int k = 0; k < 20; ++k) {
        const double start = Now();
        SendKey(VK_DOWN, false);
        SendKey(VK_DOWN, true);
        const double done = bench.RunUntilFinished();
        if (done < 0) return 1;
        single.push_back(done - start);
    }
    std::sort(single.begin(), single.end());
    std::printf("single Down key to finished window: median %.1f ms, max %.1f ms, %d fills for 20 keys\n",
                single[single.size() / 2], single.back(), fills);

    // A held key.
    const int first = bench.list.SelectedIndex();
    fills = 0;
    released = 0;
    HANDLE keyboard = CreateThread(nullptr, 0, HoldDown, nullptr, 0, nullptr);
    if (!keyboard) return 1;
    const double start = Now();
    while (released == 0 && Now() - start < 5000) {
        winui::MessagePump::ProcessMessages();
        Sleep(0);
    }
    WaitForSingleObject(keyboard, INFINITE);
    CloseHandle(keyboard);
    const double done = bench.RunUntilFinished();
    if (done < 0) return 1;
    std::printf("held Down key, 30 a second for 1 s: %d rows, %d fills, finished %.1f ms after the release\n",
                bench.list.SelectedIndex() - first, fills, done - released);
    UnhookWindowsHookEx(hook);
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: orvalink-detailsbench FOLDER DATAFILE\n");
        return 2;
    }
    std::string folder = argv[1];
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return Run(folder, argv[2]);
}
