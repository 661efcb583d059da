/*
 * Small window helpers: a modal wait that disables the owner while a window runs, centring a
 * window on the screen or over another window, and creation of a visible child control with a
 * font.
 */
#include "ui/win32/FormHelpers.h"

#include "winui/MessagePump.h"
#include "winui/Window.h"

namespace orvalink {

void RunModal(HWND window, HWND owner, const std::function<bool()>& closed) {
    // Only an owner that was enabled gets disabled and re-enabled later, so an owner already
    // disabled by an outer modal stays disabled.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    // Pumps messages until the caller's test reports closed or the window has been destroyed.
    winui::MessagePump::WaitUntil([&] { return closed() || !IsWindow(window); });
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
        // Reactivated after re-enabling, so activation returns to the owner.
        SetActiveWindow(owner);
    }
}

void CentreOnScreen(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // For example, a 400-wide window on a 1920-wide screen lands at x = 760.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOver(HWND window, HWND over) {
    if (!over) {
        CentreOnScreen(window);
        return;
    }
    RECT outer{}, mine{};
    GetWindowRect(over, &outer);
    GetWindowRect(window, &mine);
    const int x = outer.left + ((outer.right - outer.left) - (mine.right - mine.left)) / 2;
    const int y = outer.top + ((outer.bottom - outer.top) - (mine.bottom - mine.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND AddChild(HWND parent, const char* className, const std::string& text, DWORD style, int id, int x, int y,
              int width, int height, HFONT font) {
    HWND control = CreateWindowExA(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                   parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   winui::ModuleInstance(), nullptr);
    // With no font given, the stock GUI font is used.
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

}  // namespace orvalink
