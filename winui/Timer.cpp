/*
 * Every timer shares one hidden message-only host window and a map in the loop state from timer id
 * to Timer object. Update sets or kills the system timer as the enabled flag and interval require,
 * and registers the object under a fresh id. The host's procedure looks each WM_TIMER id up in
 * that map and calls Tick. The same file holds the loop-state singleton, and ResetLoopState stops
 * every registered timer before clearing that state.
 */
#include "winui/Timer.h"

#include "winui/Guard.h"
#include "winui/LoopState.h"
#include "winui/Module.h"

namespace winui {

LRESULT CALLBACK Timer::HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The WM_TIMER wParam is the id passed to SetTimer, which is the key Update stored; an id not
    // found in the map is ignored.
    if (msg != WM_TIMER) return DefWindowProcA(hwnd, msg, wParam, lParam);
    const auto& timers = LoopState().timers;
    auto found = timers.find(wParam);
    if (found != timers.end()) found->second->Tick();
    return 0;
}

// One hidden message-only window receives the ticks of every timer.
HWND Timer::Host() {
    // The lambda runs only on the first call; if window creation fails, host stays null and Update
    // never starts a timer.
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
    // Clearing the flag makes Update kill the system timer and erase this object from the map, so
    // no later tick reaches a destroyed Timer.
    enabled_ = false;
    Update();
}

void Timer::SetInterval(int intervalMs) {
    if (interval_ == intervalMs) return;
    interval_ = intervalMs;
    if (id_) {
        // A new interval restarts the count, as setting it anew does.
        KillTimer(Host(), id_);
        LoopState().timers.erase(id_);
        id_ = 0;
    }
    Update();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void Timer::Update() {
    // For example, enabled with interval 0 kills any running timer; enabled with 500 and no id yet
    // takes a new id and sets the system timer.
    const bool run = enabled_ && interval_ > 0;
    if (!run) {
        if (id_) {
            KillTimer(Host(), id_);
            LoopState().timers.erase(id_);
            id_ = 0;
        }
        return;
    }
    if (id_) return;
    HWND host = Host();
    if (!host) return;
    // Each new id is one above the last one handed out, so a restarted timer is registered under a
    // new id rather than its old one.
    const UINT_PTR id = ++LoopState().lastTimerId;
    // If SetTimer fails, id_ stays 0, Running() reports false, and the next Update tries again.
    if (!SetTimer(host, id, static_cast<UINT>(interval_), nullptr)) return;
    id_ = id;
    LoopState().timers[id_] = this;
}

void Timer::Tick() {
    // With no handler set, a tick does nothing.
    if (onTimer) Guarded("timer", onTimer);
}

}  // namespace winui

namespace winui {

MessageLoopState& LoopState() {
    static MessageLoopState state;
    return state;
}

void ResetLoopState() {
    MessageLoopState& state = LoopState();
    // Stop every timer still registered; each one erases itself.
    while (!state.timers.empty()) state.timers.begin()->second->Stop();
    // Stop goes through Update, which erases the timer's id from the map, so the loop ends; only
    // then is the whole state replaced.
    state = MessageLoopState{};
}

}  // namespace winui
