#include "winui/OneStepRefill.h"

namespace winui {
namespace {

bool HasFrame(HWND window) {
    RECT outer{}, inner{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    return outer.right - outer.left != inner.right || outer.bottom - outer.top != inner.bottom;
}

// A picture of a window's client area, off the screen.
class Picture {
public:
    Picture(HWND window, int width, int height) {
        HDC screen = GetDC(window);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(window, screen);
        if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
    }
    ~Picture() {
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Ready() const { return old_ != nullptr; }
    HDC Dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// Draws the window's client area over what picture holds (a picture of
// that area): its background and its own drawing, then each shown child,
// the lowest first, drawn in a picture of its own over what lies under it
// and copied in. A child's frame (border, scroll bars) is taken from the
// picture the screen had (shown, the window's area at `at` in it): the
// system draws frames only on the screen.
void Compose(HWND window, const Picture& picture, const Picture& shown, POINT at) {
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.Dc()), 0);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
    HWND lowest = GetWindow(window, GW_CHILD);
    if (lowest) lowest = GetWindow(lowest, GW_HWNDLAST);
    for (HWND child = lowest; child; child = GetWindow(child, GW_HWNDPREV)) {
        if (!IsWindowVisible(child)) continue;
        if (HasFrame(child)) {
            RECT frame{};
            GetWindowRect(child, &frame);
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&frame), 2);
            BitBlt(picture.Dc(), frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, shown.Dc(),
                   at.x + frame.left, at.y + frame.top, SRCCOPY);
        }
        RECT client{};
        GetClientRect(child, &client);
        POINT origin{0, 0};
        MapWindowPoints(child, window, &origin, 1);
        Picture own(child, client.right, client.bottom);
        if (!own.Ready()) continue;
        BitBlt(own.Dc(), 0, 0, client.right, client.bottom, picture.Dc(), origin.x, origin.y, SRCCOPY);
        Compose(child, own, shown, POINT{at.x + origin.x, at.y + origin.y});
        BitBlt(picture.Dc(), origin.x, origin.y, client.right, client.bottom, own.Dc(), 0, 0, SRCCOPY);
    }
}

// Frames after the picture: a caption that changed, a scroll bar.
void PaintFrames(HWND window) {
    if (HasFrame(window)) SendMessageA(window, WM_NCPAINT, 1, 0);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) PaintFrames(child);
}

RECT ClientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// Not clipped by the children: the picture holds them.
HDC ScreenOf(HWND window) { return GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS); }

}  // namespace

void RefillInOneStep(HWND window, const std::function<void()>& fill) {
    if (!window || !IsWindowVisible(window)) {
        fill();
        return;
    }
    const RECT before = ClientOf(window);
    Picture shown(window, before.right, before.bottom);
    if (HDC screen = ScreenOf(window)) {
        BitBlt(shown.Dc(), 0, 0, before.right, before.bottom, screen, 0, 0, SRCCOPY);
        ReleaseDC(window, screen);
    }
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    try {
        fill();
    } catch (...) {
        SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        throw;
    }
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    // A window that grew or shrank has a new surface, with nothing of the
    // old picture in it: the new one is made at once and put there.
    const RECT after = ClientOf(window);
    Picture next(window, after.right, after.bottom);
    const bool made = shown.Ready() && next.Ready();
    if (made) Compose(window, next, shown, POINT{0, 0});
    HDC screen = made ? ScreenOf(window) : nullptr;
    if (!screen) {
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return;
    }
    BitBlt(screen, 0, 0, after.right, after.bottom, next.Dc(), 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    // What the controls asked to paint is on the screen now.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME | RDW_NOINTERNALPAINT | RDW_ALLCHILDREN);
    PaintFrames(window);
}

}  // namespace winui
