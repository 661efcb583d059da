// A timer with an interval and an enabled flag: it runs while it is enabled
// and its interval is above 0; an interval of 0 or less means stopped and the
// system timer is never set. Ticks arrive through the message loop on a
// hidden window; no exception leaves the tick handler.
#pragma once

#include <windows.h>

#include <functional>

namespace winui {

class Timer {
public:
    Timer() = default;
    explicit Timer(int intervalMs) : interval_(intervalMs) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    void SetInterval(int intervalMs);
    int Interval() const { return interval_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }
    // True while the system timer is set.
    bool Running() const { return id_ != 0; }

    std::function<void()> onTimer;

private:
    static HWND Host();
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Update();
    void Tick();
    int interval_ = 1000;
    bool enabled_ = false;
    UINT_PTR id_ = 0;
};

}  // namespace winui
