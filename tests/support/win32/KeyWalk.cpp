#include "tests/support/win32/KeyWalk.h"

#include "tests/support/win32/RealInput.h"

namespace testsupport {

namespace {

// No key message is left in the queue: the pump has handled the key's
// release and the characters it made.
bool KeysHandled() { return HIWORD(GetQueueStatus(QS_KEY)) == 0; }

}  // namespace

bool PressAndFollowFocus(std::initializer_list<WORD> keys) {
    const HWND before = GetFocus();
    PressKeys(keys);
    const bool moved = PumpUntil([before] { return GetFocus() != before; });
    // The key's release and characters are handled before the next key.
    PumpUntil(KeysHandled);
    return moved;
}

std::vector<HWND> TabCycle(bool backwards, int most) {
    const HWND start = GetFocus();
    std::vector<HWND> seen;
    for (int step = 0; step < most; ++step) {
        const bool moved = backwards ? PressAndFollowFocus({VK_SHIFT, VK_TAB}) : PressAndFollowFocus({VK_TAB});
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
