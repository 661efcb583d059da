#include "winui/OneStepRefill.h"

namespace winui {
namespace {

bool HasFrame(HWND window) {
    RECT outer{}, inner{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    return outer.right - outer.left != inner.right || outer.bottom - outer.top != inner.bottom;
}

// Where child lies, frame included, in window's client coordinates.
RECT PlaceIn(HWND child, HWND window) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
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

// Draws a shown child of window over what picture (a picture of window's
// client area) holds at its place: the child's frame (border, scroll bars)
// is taken from the picture the screen had (shown, window's area at `at` in
// it), as the system draws frames only on the screen; its client area is
// drawn in a picture of its own over what lies under it, and copied in.
void ComposeChild(HWND window, HWND child, const Picture& picture, const Picture& shown, POINT at);

// Draws the window's own background and drawing over what picture holds (a
// picture of its client area).
void DrawOwn(HWND window, const Picture& picture) {
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.Dc()), 0);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
}

// Draws the window's client area over what picture holds: its own drawing,
// then each shown child, the lowest first.
void Compose(HWND window, const Picture& picture, const Picture& shown, POINT at) {
    DrawOwn(window, picture);
    HWND lowest = GetWindow(window, GW_CHILD);
    if (lowest) lowest = GetWindow(lowest, GW_HWNDLAST);
    for (HWND child = lowest; child; child = GetWindow(child, GW_HWNDPREV))
        if (IsWindowVisible(child)) ComposeChild(window, child, picture, shown, at);
}

void ComposeChild(HWND window, HWND child, const Picture& picture, const Picture& shown, POINT at) {
    if (HasFrame(child)) {
        const RECT frame = PlaceIn(child, window);
        BitBlt(picture.Dc(), frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, shown.Dc(),
               at.x + frame.left, at.y + frame.top, SRCCOPY);
    }
    RECT client{};
    GetClientRect(child, &client);
    POINT origin{0, 0};
    MapWindowPoints(child, window, &origin, 1);
    Picture own(child, client.right, client.bottom);
    if (!own.Ready()) return;
    BitBlt(own.Dc(), 0, 0, client.right, client.bottom, picture.Dc(), origin.x, origin.y, SRCCOPY);
    Compose(child, own, shown, POINT{at.x + origin.x, at.y + origin.y});
    BitBlt(picture.Dc(), origin.x, origin.y, client.right, client.bottom, own.Dc(), 0, 0, SRCCOPY);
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

// What the screen shows of the window's client area.
void TakeScreen(HWND window, const Picture& picture, const RECT& area) {
    if (HDC screen = ScreenOf(window)) {
        BitBlt(picture.Dc(), 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
        ReleaseDC(window, screen);
    }
}

// Runs fill with the drawing of each window held back. On a failure they
// are drawn again in full and the failure goes on.
void FillHeld(const std::vector<HWND>& held, const std::function<void()>& fill) {
    for (HWND window : held) SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    try {
        fill();
    } catch (...) {
        for (HWND window : held) {
            SendMessageA(window, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        throw;
    }
    for (HWND window : held) SendMessageA(window, WM_SETREDRAW, TRUE, 0);
}

// The window as the system would draw it, at once: the picture was not made.
void DrawAtOnce(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// After its picture went on the screen: what the window and its children
// asked to paint is there now; their frames follow.
void Settle(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME | RDW_NOINTERNALPAINT | RDW_ALLCHILDREN);
    PaintFrames(window);
}

}  // namespace

void RefillInOneStep(HWND window, const std::function<void()>& fill) {
    if (!window || !IsWindowVisible(window)) {
        fill();
        return;
    }
    const RECT before = ClientOf(window);
    Picture shown(window, before.right, before.bottom);
    TakeScreen(window, shown, before);
    FillHeld({window}, fill);
    // A window that grew or shrank has a new surface, with nothing of the
    // old picture in it: the new one is made at once and put there.
    const RECT after = ClientOf(window);
    Picture next(window, after.right, after.bottom);
    const bool made = shown.Ready() && next.Ready();
    if (made) Compose(window, next, shown, POINT{0, 0});
    HDC screen = made ? ScreenOf(window) : nullptr;
    if (!screen) {
        DrawAtOnce(window);
        return;
    }
    BitBlt(screen, 0, 0, after.right, after.bottom, next.Dc(), 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    Settle(window);
}

void RefillControlsInOneStep(HWND window, const std::vector<HWND>& controls, const std::function<void()>& fill) {
    if (!window || !IsWindowVisible(window)) {
        fill();
        return;
    }
    const RECT area = ClientOf(window);
    Picture shown(window, area.right, area.bottom);
    TakeScreen(window, shown, area);
    FillHeld(controls, fill);
    Picture next(window, area.right, area.bottom);
    HDC screen = shown.Ready() && next.Ready() ? ScreenOf(window) : nullptr;
    if (!screen) {
        for (HWND control : controls) DrawAtOnce(control);
        return;
    }
    // Each control over the window's own drawing, and only their places
    // copied: the rest of the window stays as the screen shows it.
    DrawOwn(window, next);
    HRGN changed = CreateRectRgn(0, 0, 0, 0);
    for (HWND control : controls) {
        if (!IsWindowVisible(control)) continue;
        ComposeChild(window, control, next, shown, POINT{0, 0});
        const RECT place = PlaceIn(control, window);
        HRGN part = CreateRectRgnIndirect(&place);
        CombineRgn(changed, changed, part, RGN_OR);
        DeleteObject(part);
    }
    SelectClipRgn(screen, changed);
    BitBlt(screen, 0, 0, area.right, area.bottom, next.Dc(), 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    DeleteObject(changed);
    for (HWND control : controls) Settle(control);
}

}  // namespace winui
