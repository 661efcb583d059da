/*
 * Runs a window modally by disabling its owner and pumping messages until a close condition holds,
 * and centres windows on the primary screen.
 */
#include "ui/win32/ModalLoop.h"

#include "winui/MessagePump.h"

namespace orvalink {

void RunModal(HWND window, HWND owner, const std::function<bool()>& closed) {
    // The owner is re-enabled at the end only if this call disabled it, so an owner already
    // disabled by an outer modal window stays disabled.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    winui::MessagePump::WaitUntil([&] { return closed() || !IsWindow(window); });
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

void CentreOnScreen(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace orvalink
