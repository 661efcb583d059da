// A child window that its owner paints: every paint draws the whole client
// area into a memory bitmap, which is then copied in one go, so the picture
// never flickers however many layers the owner draws.
#pragma once

#include <windows.h>

#include <functional>

#include "winui/Window.h"

namespace winui {

class PaintBox : public Window {
public:
    bool Create(HWND parent, int id, int x, int y, int width, int height);
    void SetBounds(int x, int y, int width, int height);
    int Width() const;
    int Height() const;
    // Asks for a paint of the whole box.
    void Repaint();

    // Draws the box's picture on dc (a memory bitmap of width x height).
    std::function<void(HDC dc, int width, int height)> onPaint;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace winui
