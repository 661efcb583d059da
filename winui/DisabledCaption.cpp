#include "winui/DisabledCaption.h"

#include <string>

#include "winui/Guard.h"
#include "winui/Subclass.h"

namespace winui {
namespace {

// Wine is the system that clips the embossed caption; it keeps its own
// settings under this key of every installation.
bool SystemCutsDisabledCaptions() {
    static const bool cuts = [] {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Wine", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }();
    return cuts;
}

// Draws the caption again, embossed as the system does, in the room from
// the box to the button's right edge. The caption starts half a digit's
// width after the box, which is as wide as the system's check mark.
void DrawDisabledCaption(HWND button, HDC dc) {
    RECT client{};
    GetClientRect(button, &client);
    const int length = GetWindowTextLengthA(button);
    if (length <= 0 || client.right <= 0) return;
    std::string caption(static_cast<size_t>(length) + 1, '\0');
    caption.resize(static_cast<size_t>(GetWindowTextA(button, caption.data(), length + 1)));
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(button, WM_GETFONT, 0, 0)));
    INT digit = 0;
    GetCharWidth32A(dc, '0', '0', &digit);
    const int box = GetSystemMetrics(SM_CXMENUCHECK);
    RECT room{box, 0, client.right, client.bottom};
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(button), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
    FillRect(dc, &room, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    RECT text{0, 0, 0, 0};
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CALCRECT | DT_SINGLELINE);
    const int left = box + digit / 2;
    const int top = (client.bottom - text.bottom) / 2;
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.c_str()), static_cast<WPARAM>(caption.size()),
               left, top, client.right - left, text.bottom, DST_PREFIXTEXT | DSS_DISABLED);
    SelectObject(dc, oldFont);
}

// The messages after which the button has drawn itself: a paint, and those
// the system answers by drawing at once.
bool DrawsItself(UINT msg) {
    switch (msg) {
        case WM_PAINT: case WM_PRINTCLIENT: case WM_ENABLE: case WM_SETTEXT: case BM_SETCHECK: case BM_SETSTATE:
        case WM_SETFOCUS: case WM_KILLFOCUS: case WM_UPDATEUISTATE:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK DisabledCaptionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    const LRESULT result = CallNextSubclass(hwnd, msg, wParam, lParam);
    if (!DrawsItself(msg) || IsWindowEnabled(hwnd) || !IsWindowVisible(hwnd)) return result;
    const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    if (style & (BS_LEFTTEXT | BS_RIGHT | BS_MULTILINE | BS_PUSHLIKE | BS_BITMAP | BS_ICON)) return result;
    Guarded("disabled caption", [&] {
        if (msg == WM_PRINTCLIENT) {
            DrawDisabledCaption(hwnd, reinterpret_cast<HDC>(wParam));
            return;
        }
        if (HDC dc = GetDC(hwnd)) {
            DrawDisabledCaption(hwnd, dc);
            ReleaseDC(hwnd, dc);
        }
    });
    return result;
}

}  // namespace

void KeepDisabledCaptionWhole(HWND button) {
    if (button && SystemCutsDisabledCaptions()) InstallSubclass(button, DisabledCaptionProc, 0, 0);
}

}  // namespace winui
