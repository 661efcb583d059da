#include "winui/Timer.h"

#include <map>

#include "winui/Window.h"

namespace winui {
namespace {

std::map<UINT_PTR, Timer*>& Timers() {
    static std::map<UINT_PTR, Timer*> timers;
    return timers;
}

UINT_PTR NextId() {
    static UINT_PTR next = 0;
    return ++next;
}

}  // namespace

LRESULT CALLBACK Timer::HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_TIMER) return DefWindowProcA(hwnd, msg, wParam, lParam);
    auto found = Timers().find(wParam);
    if (found != Timers().end()) found->second->Tick();
    return 0;
}

// One hidden message-only window receives the ticks of every timer.
HWND Timer::Host() {
    static HWND host = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &Timer::HostProc;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = "OrvalinkTimerHost";
        RegisterClassExA(&wc);
        return CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               ModuleInstance(), nullptr);
    }();
    return host;
}

Timer::~Timer() {
    enabled_ = false;
    Update();
}

void Timer::SetInterval(int intervalMs) {
    if (interval_ == intervalMs) return;
    interval_ = intervalMs;
    if (id_) {
        // A new interval restarts the count, as setting it anew does.
        KillTimer(Host(), id_);
        Timers().erase(id_);
        id_ = 0;
    }
    Update();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void Timer::Update() {
    const bool run = enabled_ && interval_ > 0;
    if (!run) {
        if (id_) {
            KillTimer(Host(), id_);
            Timers().erase(id_);
            id_ = 0;
        }
        return;
    }
    if (id_) return;
    HWND host = Host();
    if (!host) return;
    const UINT_PTR id = NextId();
    if (!SetTimer(host, id, static_cast<UINT>(interval_), nullptr)) return;
    id_ = id;
    Timers()[id_] = this;
}

void Timer::Tick() {
    if (!onTimer) return;
    try {
        onTimer();
    } catch (...) {
        // A failing tick must not unwind through the message loop.
        OutputDebugStringA("timer handler failed");
    }
}

}  // namespace winui
