// What the main window tests share: a run folder with the shipped reference
// files and a settings file, letting a started window finish its start-up,
// dropping the quit message a closed main window leaves behind, and driving a
// modal dialog once it shows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "tests/support/LoopbackHttp.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"

namespace maintest {

inline std::string RunFolder(const std::string& name, const std::string& ini, bool withFir = true,
                             bool withReference = true) {
    const std::string folder = testsupport::MakeScratchFolder(name);
    auto copy = [&](const char* file) {
        testsupport::WriteFileBytes(folder + file,
                                    testsupport::ReadFileBytes(testsupport::SourcePath(std::string("refdata/") + file)));
    };
    if (withReference) {
        copy("orvalink.dat");
        copy("Worldmap.dat");
    }
    if (withFir) copy("fir.dat");
    if (!ini.empty()) testsupport::WriteFileBytes(folder + "orvalink.ini", ini);
    return folder;
}

// Settings that point the VATSIM button at our fake network on the port,
// with more display and connection settings when given.
inline std::string FakeVatsimIni(int port, const std::string& display = "", const std::string& connection = "") {
    return "[DisplayParameters]\r\nShow welcome screen=0\r\n" + display +
           "[ConnectionParameters]\r\nVATSIM Servers Locator Url=http://127.0.0.1:" + std::to_string(port) +
           "/vatsim\r\nOutdated Data Warning=-1\r\n" + connection + "[OtherParameters]\r\nVersion=202\r\n";
}

// The VATSIM data downloads the fake network on the port has served since
// its log was last cleared.
inline int DataFetches(int port) {
    const std::string log = testsupport::HttpGetText(port, "/control/log");
    int fetches = 0;
    for (std::size_t at = log.find("/vatsim/data"); at != std::string::npos; at = log.find("/vatsim/data", at + 1))
        ++fetches;
    return fetches;
}

// Runs the program's queue, as its loop does, until the work after the first
// paint is done and every page is made: the window as a user finds it a
// moment after it shows. False when that never comes.
template <class Main>
bool Settle(Main& main) {
    return testsupport::PumpUntil([&] { return !main.Pages().PagesLeftToMake() && !main.PagesPending(); });
}

// Only the quit: the shared pump would take it as the end of the program for
// every later test.
inline void DropQuit() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// Runs work on the dialog with the given caption once the modal loop shows it.
class DialogDriver {
public:
    DialogDriver(const char* caption, std::function<void(HWND)> work) {
        caption_ = caption;
        work_ = std::move(work);
        done_ = false;
        timer_ = SetTimer(nullptr, 0, 50, Tick);
    }
    ~DialogDriver() { KillTimer(nullptr, timer_); }
    bool Done() const { return done_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (done_) return;
        HWND dialog = FindWindowA(nullptr, caption_);
        if (!dialog || !IsWindowVisible(dialog)) return;
        done_ = true;
        work_(dialog);
    }
    static inline const char* caption_ = nullptr;
    static inline std::function<void(HWND)> work_;
    static inline bool done_ = false;
    UINT_PTR timer_ = 0;
};

}  // namespace maintest
