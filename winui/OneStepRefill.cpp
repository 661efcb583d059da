#include "winui/OneStepRefill.h"

#include "winui/Gdi.h"
#include "winui/Subclass.h"

#include <utility>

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

// Draws a shown child of window over what picture (a picture of window's
// client area) holds at its place: the child's frame (border, scroll bars)
// is taken from the picture the screen had (shown, window's area at `at` in
// it), as the system draws frames only on the screen; its client area is
// drawn in a picture of its own over what lies under it, and copied in.
void ComposeChild(HWND window, HWND child, const MemoryDc& picture, const MemoryDc& shown, POINT at);

// Draws the window's own background and drawing over what picture holds (a
// picture of its client area).
void DrawOwn(HWND window, const MemoryDc& picture) {
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.Dc()), 0);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
}

// Draws the window's client area over what picture holds: its own drawing,
// then each shown child, the lowest first.
void Compose(HWND window, const MemoryDc& picture, const MemoryDc& shown, POINT at) {
    DrawOwn(window, picture);
    HWND lowest = GetWindow(window, GW_CHILD);
    if (lowest) lowest = GetWindow(lowest, GW_HWNDLAST);
    for (HWND child = lowest; child; child = GetWindow(child, GW_HWNDPREV))
        if (IsWindowVisible(child)) ComposeChild(window, child, picture, shown, at);
}

void ComposeChild(HWND window, HWND child, const MemoryDc& picture, const MemoryDc& shown, POINT at) {
    if (HasFrame(child)) {
        const RECT frame = PlaceIn(child, window);
        BitBlt(picture.Dc(), frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, shown.Dc(),
               at.x + frame.left, at.y + frame.top, SRCCOPY);
    }
    RECT client{};
    GetClientRect(child, &client);
    POINT origin{0, 0};
    MapWindowPoints(child, window, &origin, 1);
    MemoryDc own(picture.Dc(), client.right, client.bottom);
    if (!own.Valid()) return;
    BitBlt(own.Dc(), 0, 0, client.right, client.bottom, picture.Dc(), origin.x, origin.y, SRCCOPY);
    Compose(child, own, shown, POINT{at.x + origin.x, at.y + origin.y});
    BitBlt(picture.Dc(), origin.x, origin.y, client.right, client.bottom, own.Dc(), 0, 0, SRCCOPY);
}

RECT ClientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

RECT WindowRectOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

// Frames after the picture: a caption that changed, a scroll bar.
// Each frame is given as the part of the window outside its client area,
// on the screen, as the system gives it: a list view under Wine, given the
// whole window, paints its client area over too.
void PaintFrames(HWND window) {
    if (HasFrame(window)) {
        RECT client = ClientOf(window);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const RECT outer = WindowRectOf(window);
        HRGN frame = CreateRectRgnIndirect(&outer);
        HRGN inner = CreateRectRgnIndirect(&client);
        CombineRgn(frame, frame, inner, RGN_DIFF);
        DeleteObject(inner);
        SendMessageA(window, WM_NCPAINT, reinterpret_cast<WPARAM>(frame), 0);
        DeleteObject(frame);
    }
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) PaintFrames(child);
}

// Not clipped by the children: the picture holds them.
HDC ScreenOf(HWND window) { return GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS); }

// What the screen shows of the window's client area.
void TakeScreen(HWND window, const MemoryDc& picture, const RECT& area) {
    if (HDC screen = ScreenOf(window)) {
        BitBlt(picture.Dc(), 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
        ReleaseDC(window, screen);
    }
}

bool HasVisibleStyle(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// Windows whose drawing is held back until they are let go. Only shown
// ones are held (a hidden one would be shown when let go). A control that
// ignores the message (an edit under Wine, which would scroll its old text
// on the screen while it takes a new one) is held as the system holds the
// others: it counts as hidden meanwhile.
class HeldDrawing {
public:
    HeldDrawing() = default;
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;
    ~HeldDrawing() { LetGo(); }

    void Hold(HWND window) {
        if (!IsWindowVisible(window)) return;
        SendMessageA(window, WM_SETREDRAW, FALSE, 0);
        if (HasVisibleStyle(window)) DefWindowProcA(window, WM_SETREDRAW, FALSE, 0);
        held_.push_back(window);
    }
    void LetGo() {
        for (HWND window : held_) {
            SendMessageA(window, WM_SETREDRAW, TRUE, 0);
            if (!HasVisibleStyle(window)) DefWindowProcA(window, WM_SETREDRAW, TRUE, 0);
        }
        held_.clear();
    }
    // Lets them go and has them drawn again in full, as the system would.
    void LetGoAndRedraw() {
        const std::vector<HWND> held = held_;
        LetGo();
        for (HWND window : held)
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }

    const std::vector<HWND>& Held() const { return held_; }

private:
    std::vector<HWND> held_;
};

// Runs fill with the drawing of each window held back. On a failure they
// are drawn again in full and the failure goes on.
void FillHeld(HeldDrawing& held, const std::vector<HWND>& windows, const std::function<void()>& fill) {
    for (HWND window : windows) held.Hold(window);
    try {
        fill();
    } catch (...) {
        held.LetGoAndRedraw();
        throw;
    }
}

void FillHeld(const std::vector<HWND>& windows, const std::function<void()>& fill) {
    HeldDrawing held;
    FillHeld(held, windows, fill);
}

// A refill of a few controls under way (on the thread that runs the
// windows): one of the same window started inside its fill joins it.
struct ControlsRefill {
    HWND window;
    HeldDrawing& held;
};
ControlsRefill* runningRefill = nullptr;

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

// Moves and sizes the window as the system does: not while its drawing is
// held back (it would count as hidden, and on Windows leave its old image
// where it was).
void MoveTo(HWND window, const RECT& place) {
    if (!window) return;
    const RECT now = WindowRectOf(window);
    if (EqualRect(&place, &now)) return;
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// A picture larger than the window's client area reaches past what the
// window erases: the rest gets the background a dialog erases with.
void EraseBeyondClient(HWND window, const MemoryDc& picture) {
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(window, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(picture.Dc()), reinterpret_cast<LPARAM>(window)));
    if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
    const RECT all{0, 0, picture.Width(), picture.Height()};
    FillRect(picture.Dc(), &all, brush);
}

// The picture on the screen, over the window's client area.
void ShowPicture(HWND window, const MemoryDc& picture) {
    if (HDC screen = ScreenOf(window)) {
        picture.CopyTo(screen);
        ReleaseDC(window, screen);
    }
}

// While the window moves: its new picture and frames go on the screen as
// soon as it has its new place and size, before anything else of it is
// drawn or told of the change.
LRESULT CALLBACK PutPictureOnMove(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (msg == WM_WINDOWPOSCHANGED) {
        ShowPicture(hwnd, *reinterpret_cast<const MemoryDc*>(data));
        PaintFrames(hwnd);
    }
    return CallNextSubclass(hwnd, msg, wParam, lParam);
}

// Moves the window to place and shows picture there in the same step. The
// system neither copies the old picture to the new place nor erases it
// there first: the new one is put there at once.
void MoveWithPicture(HWND window, const RECT& place, const MemoryDc& picture) {
    const bool watched = InstallSubclass(window, &PutPictureOnMove, 0, reinterpret_cast<DWORD_PTR>(&picture));
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_DEFERERASE);
    if (watched) RemoveSubclass(window, &PutPictureOnMove, 0);
    else ShowPicture(window, picture);
}

// The new picture of a few controls of a window, and which they are.
struct ControlsPicture {
    const MemoryDc& picture;
    const std::vector<HWND>& controls;
};

// Puts the controls' places of the picture on the screen, then their
// frames: the rest of the window stays as the screen shows it.
void PutControls(HWND window, const ControlsPicture& put) {
    HRGN changed = CreateRectRgn(0, 0, 0, 0);
    for (HWND control : put.controls) {
        if (!IsWindowVisible(control)) continue;
        const RECT place = PlaceIn(control, window);
        HRGN part = CreateRectRgnIndirect(&place);
        CombineRgn(changed, changed, part, RGN_OR);
        DeleteObject(part);
    }
    if (HDC screen = ScreenOf(window)) {
        SelectClipRgn(screen, changed);
        put.picture.CopyTo(screen);
        ReleaseDC(window, screen);
    }
    DeleteObject(changed);
    for (HWND control : put.controls) Settle(control);
}

// The controls' pictures and their frames go on the screen in one paint of
// the window, as a window draws its controls together: a frame (a list's
// new scroll bar) is drawn only on the screen, after the picture.
LRESULT CALLBACK PutControlsInPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (msg != WM_PAINT || wParam != 0) return CallNextSubclass(hwnd, msg, wParam, lParam);
    RemoveSubclass(hwnd, &PutControlsInPaint, 0);
    PutControls(hwnd, *reinterpret_cast<const ControlsPicture*>(data));
    return 0;
}

}  // namespace

void RefillInOneStep(HWND window, const std::function<void(RECT& place)>& fill) {
    RECT place = WindowRectOf(window);
    if (!window || !IsWindowVisible(window)) {
        fill(place);
        MoveTo(window, place);
        return;
    }
    const RECT before = ClientOf(window);
    WindowDc screen(window);
    MemoryDc shown(screen.Dc(), before.right, before.bottom);
    TakeScreen(window, shown, before);
    FillHeld({window}, [&] { fill(place); });
    // The client area at the new place: the frame keeps its size.
    const RECT now = WindowRectOf(window);
    const int width = before.right + (place.right - place.left) - (now.right - now.left);
    const int height = before.bottom + (place.bottom - place.top) - (now.bottom - now.top);
    MemoryDc next(screen.Dc(), width, height);
    if (!shown.Valid() || !next.Valid()) {
        MoveTo(window, place);
        DrawAtOnce(window);
        return;
    }
    if (width > before.right || height > before.bottom) EraseBeyondClient(window, next);
    Compose(window, next, shown, POINT{0, 0});
    if (EqualRect(&place, &now)) ShowPicture(window, next);
    else MoveWithPicture(window, place, next);
    Settle(window);
}

void RefillControlsInOneStep(HWND window, const std::vector<HWND>& controls, const std::function<void()>& fill) {
    if (!window || !IsWindowVisible(window)) {
        fill();
        return;
    }
    if (runningRefill && runningRefill->window == window) {
        // Their new picture goes on the screen with the running refill's.
        FillHeld(runningRefill->held, controls, fill);
        return;
    }
    const RECT area = ClientOf(window);
    WindowDc dc(window);
    MemoryDc shown(dc.Dc(), area.right, area.bottom);
    TakeScreen(window, shown, area);
    // The controls on show, and those of refills that joined: a control
    // shown by fill (on a page shown) is drawn with its page.
    std::vector<HWND> changing;
    {
        HeldDrawing held;
        ControlsRefill refill{window, held};
        ControlsRefill* const outer = std::exchange(runningRefill, &refill);
        try {
            FillHeld(held, controls, fill);
        } catch (...) {
            runningRefill = outer;
            throw;
        }
        runningRefill = outer;
        changing = held.Held();
    }
    MemoryDc next(dc.Dc(), area.right, area.bottom);
    if (!shown.Valid() || !next.Valid()) {
        for (HWND control : changing) DrawAtOnce(control);
        return;
    }
    // Each control over the window's own drawing.
    DrawOwn(window, next);
    for (HWND control : changing)
        if (IsWindowVisible(control)) ComposeChild(window, control, next, shown, POINT{0, 0});
    const ControlsPicture put{next, changing};
    if (!InstallSubclass(window, &PutControlsInPaint, 0, reinterpret_cast<DWORD_PTR>(&put))) {
        PutControls(window, put);
        return;
    }
    SendMessageA(window, WM_PAINT, 0, 0);
    RemoveSubclass(window, &PutControlsInPaint, 0);
}

}  // namespace winui
