/*
 * A child window whose owner draws it: each paint hands onPaint a memory DC on a DIB section the
 * size of the client area, then copies the result to the screen with one BitBlt, and background
 * erasing is skipped. Mouse presses, moves and releases go to the owner's callbacks, and a left
 * press captures the mouse until its release. The cursor and the hint are kept in members. SetHint
 * makes the tool tip on its first call after Create, and later calls only update its text and
 * on/off state.
 */
#include "winui/PaintBox.h"

#include <commctrl.h>
#include <windowsx.h>

#include "winui/Control.h"
#include "winui/Gdi.h"

namespace winui {

PaintBox::~PaintBox() {
    // The tool tip is created with the box as its owner, so it can already be gone; IsWindow skips
    // the destroy then.
    if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
}

bool PaintBox::Create(HWND parent, int id, int x, int y, int width, int height) {
    return Window::Create("OrvalinkPaintBox", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, x, y, width, height,
                          parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

void PaintBox::ConfigureClass(WNDCLASSEXA& wc) { wc.style |= CS_HREDRAW | CS_VREDRAW; }

void PaintBox::SetBounds(int x, int y, int width, int height) {
    // Negative sizes become 0 before the move and the comparison below.
    width = width > 0 ? width : 0;
    height = height > 0 ? height : 0;
    RECT old{};
    GetClientRect(Handle(), &old);
    MoveWindow(Handle(), x, y, width, height, TRUE);
    // The class style covers a resize the system makes; this covers one the
    // owner makes while the box is hidden or its parent defers drawing.
    if (old.right != width || old.bottom != height) InvalidateRect(Handle(), nullptr, FALSE);
}

// A client rectangle always starts at 0,0, so right is the width and bottom the height.
int PaintBox::Width() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return client.right;
}

int PaintBox::Height() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return client.bottom;
}

void PaintBox::Repaint() { InvalidateRect(Handle(), nullptr, FALSE); }

void PaintBox::RepaintNow() {
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
}

void PaintBox::SetCursor(HCURSOR cursor) {
    // An unchanged cursor does nothing, not even a set.
    if (cursor == cursor_) return;
    cursor_ = cursor;
    POINT at{};
    GetCursorPos(&at);
    // Only when the mouse is over the box itself is the cursor changed now; otherwise WM_SETCURSOR
    // shows it when the mouse arrives.
    if (WindowFromPoint(at) == Handle()) ::SetCursor(cursor_ ? cursor_ : LoadCursor(nullptr, IDC_ARROW));
}

void PaintBox::SetHint(const std::string& text, bool show) {
    // Before Create there is no window to attach a tool tip to, so the call does nothing.
    if (!Handle()) return;
    if (!tooltip_) {
        InitCommonControlClasses();
        tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                   ModuleInstance(), nullptr);
        // A failed creation leaves tooltip_ null, so the next call tries again.
        if (!tooltip_) return;
        // A maximum width lets the tool tip show several lines.
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
        TOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        // The box itself is the tool, and the tool tip watches the box's mouse messages on its
        // own.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(Handle());
        tool.lpszText = const_cast<char*>("");
        SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Text is only resent when it changes.
    if (text != hint_) {
        hint_ = text;
        // The tool tip breaks lines at CR LF.
        tipText_.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            tipText_ += text[i];
            // A lone "\r" gets a "\n" after it: "a\rb" becomes "a\r\nb", while "a\r\nb" stays as
            // it is.
            if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) tipText_ += '\n';
        }
        TOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(Handle());
        tool.lpszText = const_cast<char*>(tipText_.c_str());
        SendMessageA(tooltip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Empty text is never shown, even with show set.
    const bool shown = show && !text.empty();
    if (shown != hintShown_) {
        hintShown_ = shown;
        SendMessageA(tooltip_, TTM_ACTIVATE, shown ? TRUE : FALSE, 0);
    }
}

LRESULT PaintBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT: {
            PaintScope paint(Handle());
            const int width = Width(), height = Height();
            // A DIB section, so that the owner may also write its pixels.
            DibSection memory(width, height);
            // When the bitmap could not be made or no onPaint is set, nothing is copied.
            if (memory.Valid() && onPaint) {
                onPaint(memory.Dc(), width, height);
                // GDI may batch drawing calls. Flushing puts everything onPaint drew into the
                // bitmap before it is copied.
                GdiFlush();
                BitBlt(paint.Dc(), 0, 0, width, height, memory.Dc(), 0, 0, SRCCOPY);
            }
            return 0;
        }
        case WM_SETCURSOR:
            // Outside the client area, default handling picks the cursor.
            if (LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(cursor_ ? cursor_ : LoadCursor(nullptr, IDC_ARROW));
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // Only the left button captures, so a right press does not hold the mouse.
            if (msg == WM_LBUTTONDOWN) SetCapture(Handle());
            if (onMouseDown) onMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), msg == WM_LBUTTONDOWN, wParam);
            return 0;
        case WM_MOUSEMOVE:
            if (onMouseMove) onMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), wParam);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            // Capture is released only if the box holds it, so another window's capture is left
            // alone.
            if (msg == WM_LBUTTONUP && GetCapture() == Handle()) ReleaseCapture();
            if (onMouseUp) onMouseUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), msg == WM_LBUTTONUP);
            return 0;
        default:
            break;
    }
    return Window::HandleMessage(msg, wParam, lParam);
}

}  // namespace winui
