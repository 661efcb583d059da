#include "tests/support/win32/KeyWalk.h"

#include "tests/support/win32/RealInput.h"

namespace testsupport {

bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        pump();
        if (done()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

bool PressAndFollowFocus(const std::function<void()>& pump, std::initializer_list<WORD> keys) {
    const HWND before = GetFocus();
    PressKeys(keys);
    // A stuck focus is the answer too: a short bound, it costs only a failing walk.
    const bool moved = PumpUntil(pump, [before] { return GetFocus() != before; }, 1000);
    // The key's release and characters are handled before the next key.
    pump();
    return moved;
}

std::vector<HWND> TabCycle(const std::function<void()>& pump, bool backwards, int most) {
    const HWND start = GetFocus();
    std::vector<HWND> seen;
    for (int step = 0; step < most; ++step) {
        const bool moved = backwards ? PressAndFollowFocus(pump, {VK_SHIFT, VK_TAB}) : PressAndFollowFocus(pump, {VK_TAB});
        if (!moved || GetFocus() == start) break;
        seen.push_back(GetFocus());
    }
    return seen;
}

std::vector<int> ControlIds(const std::vector<HWND>& windows) {
    std::vector<int> ids;
    for (HWND window : windows) ids.push_back(GetDlgCtrlID(window));
    return ids;
}

}  // namespace testsupport
