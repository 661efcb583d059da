/*
 * Records, as hashes, the pictures a window shows on screen between the messages its thread
 * handles, so a test can count the in-between states an update passed through. A PaintSteps
 * installs three hooks on the current thread and becomes the current_ instance they report to.
 * Take runs when a queued message is removed, and when a sent message finishes with no paint
 * unfinished. Start clears the record; Between counts pictures other than the expected before and
 * after, plus moves made while drawing was held back.
 */
#include "tests/support/win32/PaintSteps.h"

#include <algorithm>
#include <utility>

#include "tests/support/win32/WindowPixels.h"

namespace testsupport {
namespace {

// Messages that never draw: questions to a window, and the end of holding
// its drawing back (the drawing comes after).
bool NeverDraws(UINT message) {
    switch (message) {
        case WM_SETREDRAW: case WM_GETTEXT: case WM_GETTEXTLENGTH: case WM_GETFONT: case WM_GETDLGCODE:
        case WM_NCHITTEST: case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLOREDIT:
        case WM_SETCURSOR:
            return true;
        default:
            return false;
    }
}

// A control asked to draw itself into a picture in memory: not the screen.
bool DrawsOffTheScreen(const CWPRETSTRUCT& message) {
    const bool printing = message.message == WM_PRINTCLIENT || message.message == WM_PRINT ||
                          message.message == WM_ERASEBKGND;
    // Only a memory device context counts as off the screen; with any other kind of DC these
    // messages count as drawing.
    return printing && GetObjectType(reinterpret_cast<HDC>(message.wParam)) == OBJ_MEMDC;
}

bool IsPaint(UINT message) { return message == WM_PAINT || message == WM_NCPAINT; }

}  // namespace

// Hashes the pixels of each part's rectangle, moved from screen into window coordinates and
// clipped to the picture, row by row, or of the whole window when no parts are given. Each pixel
// is xor-ed in and the hash multiplied, so every pixel and its order change the result.
std::uint64_t PictureOf(HWND window, const std::vector<HWND>& parts) {
    const WindowPicture picture = CopyWindowPixels(window);
    RECT frame{};
    GetWindowRect(window, &frame);
    std::vector<RECT> places;
    for (HWND part : parts) {
        RECT place{};
        GetWindowRect(part, &place);
        OffsetRect(&place, -frame.left, -frame.top);
        places.push_back(place);
    }
    if (parts.empty()) places.push_back(RECT{0, 0, picture.width, picture.height});
    std::uint64_t hash = 1469598103934665603ull;
    for (const RECT& place : places)
        for (LONG y = std::max<LONG>(0, place.top); y < std::min<LONG>(picture.height, place.bottom); ++y)
            for (LONG x = std::max<LONG>(0, place.left); x < std::min<LONG>(picture.width, place.right); ++x)
                hash = (hash ^ picture.pixels[static_cast<std::size_t>(y * picture.width + x)]) * 1099511628211ull;
    return hash;
}

PaintSteps* PaintSteps::current_ = nullptr;

PaintSteps::PaintSteps(HWND window, std::vector<HWND> parts) : window_(window), parts_(std::move(parts)) {
    current_ = this;
    GetWindowRect(window_, &place_);
    taken_ = SetWindowsHookExA(WH_GETMESSAGE, Taken, nullptr, GetCurrentThreadId());
    sent_ = SetWindowsHookExA(WH_CALLWNDPROC, Sent, nullptr, GetCurrentThreadId());
    done_ = SetWindowsHookExA(WH_CALLWNDPROCRET, Done, nullptr, GetCurrentThreadId());
}

PaintSteps::~PaintSteps() {
    UnhookWindowsHookEx(taken_);
    UnhookWindowsHookEx(sent_);
    UnhookWindowsHookEx(done_);
    current_ = nullptr;
}

void PaintSteps::Start() {
    pictures.clear();
    fills = 0;
    heldMoves = 0;
    GetWindowRect(window_, &place_);
}

// For example, pictures {A, B, C} with before A and after C give 1, plus any held moves.
int PaintSteps::Between(std::uint64_t before, std::uint64_t after) const {
    int count = 0;
    for (std::uint64_t picture : pictures)
        if (picture != before && picture != after) ++count;
    return count + heldMoves;
}

void PaintSteps::Take() {
    // A window whose drawing is held back (WM_SETREDRAW) counts as hidden:
    // nothing it draws reaches the screen then. Where it lies does: moved
    // or sized meanwhile, it shows its old picture at the new place.
    RECT place{};
    GetWindowRect(window_, &place);
    if (IsWindowVisible(window_)) pictures.insert(PictureOf(window_, parts_));
    else if (!EqualRect(&place, &place_)) ++heldMoves;
    place_ = place;
}

LRESULT CALLBACK PaintSteps::Taken(int code, WPARAM wParam, LPARAM lParam) {
    // A message just removed from the queue has not been dispatched yet, so the picture taken now
    // is the one shown before it. A removed WM_PAINT to a watched window stops Done from taking
    // pictures until the next message is removed.
    if (code >= 0 && current_ && wParam == PM_REMOVE) {
        current_->Take();
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        current_->queuedPaint_ = message->message == WM_PAINT && current_->Watched(message->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK PaintSteps::Sent(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code >= 0 && current_ && current_->Watched(message->hwnd)) {
        // painting_ counts nested paint messages, so Done takes no picture partway through one.
        if (message->hwnd == current_->window_ && message->message == WM_SETTEXT) ++current_->fills;
        if (IsPaint(message->message)) ++current_->painting_;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK PaintSteps::Done(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code >= 0 && current_ && current_->Watched(message->hwnd)) {
        if (IsPaint(message->message)) --current_->painting_;
        if (current_->painting_ == 0 && !current_->queuedPaint_ && !NeverDraws(message->message) &&
            !DrawsOffTheScreen(*message))
            current_->Take();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace testsupport
