/*
 * Lays its content on a canvas child and scrolls by moving that canvas up by position_. Update
 * alone clamps the position, sets the scroll bar and places and sizes the canvas. Content height,
 * ScrollTo, resizing, scroll bar clicks and the wheel all go through it.
 */
#include "winui/ScrollBox.h"

#include <algorithm>

namespace winui {

namespace {
// Pixels for one arrow click or one wheel notch.
constexpr int kLine = 30;
}

bool ScrollBox::Create(HWND parent, int x, int y, int width, int height) {
    if (!Window::Create("OrvalinkScrollBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN,
                        WS_EX_CONTROLPARENT, x, y, width, height, parent))
        return false;
    return canvas_.Create("OrvalinkScrollCanvas", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 0,
                          0, width, height, Handle());
}

void ScrollBox::SetContentHeight(int height) {
    contentHeight_ = std::max(0, height);
    Update();
}

void ScrollBox::Update() {
    RECT client{};
    GetClientRect(Handle(), &client);
    const int page = client.bottom;
    // Content 500 in a page of 200 gives most 300, so a position of 350 becomes 300.
    const int most = std::max(0, contentHeight_ - page);
    position_ = std::clamp(position_, 0, most);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // With nMax one below the content height and nPage the page, the thumb reaches the end exactly
    // at position most.
    info.nMax = std::max(0, contentHeight_ - 1);
    info.nPage = static_cast<UINT>(std::max(0, page));
    info.nPos = position_;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    // The canvas is at least a page tall, so it covers the box when the content is shorter.
    SetWindowPos(canvas_.Handle(), nullptr, 0, -position_, client.right, std::max(contentHeight_, page),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScrollBox::ScrollTo(int position) {
    position_ = position;
    Update();
}

void ScrollBox::OnSize(int, int) { Update(); }

LRESULT ScrollBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // lParam 0 means the box's own scroll bar, not a scroll bar control.
    if (msg == WM_VSCROLL && lParam == 0) {
        RECT client{};
        GetClientRect(Handle(), &client);
        int position = position_;
        switch (LOWORD(wParam)) {
            case SB_LINEUP: position -= kLine; break;
            case SB_LINEDOWN: position += kLine; break;
            case SB_PAGEUP: position -= client.bottom; break;
            case SB_PAGEDOWN: position += client.bottom; break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: {
                SCROLLINFO info{};
                info.cbSize = sizeof(info);
                info.fMask = SIF_TRACKPOS;
                GetScrollInfo(Handle(), SB_VERT, &info);
                position = info.nTrackPos;
                break;
            }
            case SB_TOP: position = 0; break;
            // Update clamps this down to the last position.
            case SB_BOTTOM: position = contentHeight_; break;
            // Other codes, such as the end of a scroll, change nothing.
            default: return 0;
        }
        ScrollTo(position);
        return 0;
    }
    if (msg == WM_MOUSEWHEEL) {
        const int delta = static_cast<short>(HIWORD(wParam));
        // Integer division: a notch of 120 moves 30 pixels, a positive delta scrolls up, and
        // deltas under 120 move nothing.
        ScrollTo(position_ - delta / WHEEL_DELTA * kLine);
        return 0;
    }
    return Window::HandleMessage(msg, wParam, lParam);
}

}  // namespace winui
