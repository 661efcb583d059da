// Every picture a window shows on the way from one content to the next.
// While the program runs, the window's drawing surface (what the screen
// gets, frame included) is read after each step that may draw it: after
// every message the window or one of its controls has handled, each erase
// and each paint among them (not the messages a paint sends on its way),
// and before the program takes its next message. A window that changes in
// one step shows only its picture before and its picture after; one moved
// or sized while its drawing is held back shows its old picture at the new
// place, a picture between them too. A watch
// may look at a few controls of the window only, where the rest of it
// changes in steps of its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <vector>

namespace testsupport {

// A hash of the window's surface as it is now, frame included; given
// parts (controls of the window), of their places on it only.
std::uint64_t PictureOf(HWND window, const std::vector<HWND>& parts = {});

// Watches one window on the thread that runs it; one watch at a time.
class PaintSteps {
public:
    explicit PaintSteps(HWND window, std::vector<HWND> parts = {});
    ~PaintSteps();
    PaintSteps(const PaintSteps&) = delete;
    PaintSteps& operator=(const PaintSteps&) = delete;

    // Forgets what was seen so far.
    void Start();
    // The pictures seen since Start other than before and after: blank or
    // part drawn ones, and the old ones at a new place.
    int Between(std::uint64_t before, std::uint64_t after) const;

    std::set<std::uint64_t> pictures;  // seen since Start
    int fills = 0;                     // captions set since Start
    int heldMoves = 0;                 // moves or sizes while the drawing was held back

private:
    static LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK Done(int code, WPARAM wParam, LPARAM lParam);
    bool Watched(HWND hwnd) const { return hwnd == window_ || IsChild(window_, hwnd); }
    void Take();

    static PaintSteps* current_;
    HWND window_;
    std::vector<HWND> parts_;  // none: the whole window
    int painting_ = 0;          // paints of the window or a control under way
    bool queuedPaint_ = false;  // a paint taken from the queue is under way
    HHOOK taken_ = nullptr, sent_ = nullptr, done_ = nullptr;
    RECT place_{};  // where the window lay at the last step
};

}  // namespace testsupport
