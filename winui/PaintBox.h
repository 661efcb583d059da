// A child window that its owner paints: every paint draws the whole client
// area into a memory bitmap, which is then copied in one go, so the picture
// never flickers however many layers the owner draws. It reports the mouse
// (holding it while the left button is down, so a drag ends where it is
// released), shows the cursor its owner sets and a hint that follows the
// owner's text.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "winui/Window.h"

namespace winui {

class PaintBox : public Window {
public:
    ~PaintBox() override;
    bool Create(HWND parent, int id, int x, int y, int width, int height);
    void SetBounds(int x, int y, int width, int height);
    int Width() const;
    int Height() const;
    // Asks for a paint of the whole box.
    void Repaint();
    // Paints now, before returning.
    void RepaintNow();

    // The cursor over the box; nullptr gives the arrow. Shown at once when
    // the mouse is over the box.
    void SetCursor(HCURSOR cursor);
    HCURSOR Cursor() const { return cursor_; }
    // The hint of the box; lines separated by "\r". Off hides it.
    void SetHint(const std::string& text, bool show);
    const std::string& Hint() const { return hint_; }
    bool HintShown() const { return hintShown_; }

    // Draws the box's picture on dc (a memory device context on a 32-bit
    // DIB section of width x height, see DibPixelsOf).
    std::function<void(HDC dc, int width, int height)> onPaint;
    // Buttons: MK_ flags of the message in keys. The left button holds the
    // mouse until it is released.
    std::function<void(int x, int y, bool left, WPARAM keys)> onMouseDown;
    std::function<void(int x, int y, WPARAM keys)> onMouseMove;
    std::function<void(int x, int y, bool left)> onMouseUp;

protected:
    // A size change repaints the whole box: the picture is drawn for its
    // size, so no part of an old one may stay.
    void ConfigureClass(WNDCLASSEXA& wc) override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HCURSOR cursor_ = nullptr;
    HWND tooltip_ = nullptr;
    std::string hint_;
    std::string tipText_;  // the hint with the tool tip's line breaks
    bool hintShown_ = false;
};

}  // namespace winui
