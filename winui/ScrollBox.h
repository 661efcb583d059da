// A scrolling area: a frame with a vertical scroll bar and, inside it, a
// canvas as tall as its contents. Controls go on the canvas; the scroll bar
// and the mouse wheel move the canvas, so the controls keep their own
// positions and their notifications reach their objects as anywhere else.
#pragma once

#include <windows.h>

#include "winui/Window.h"

namespace winui {

class ScrollBox : public Window {
public:
    bool Create(HWND parent, int x, int y, int width, int height);
    HWND Canvas() const { return canvas_.Handle(); }
    // The height the contents need; the scroll bar follows.
    void SetContentHeight(int height);
    int Position() const { return position_; }
    void ScrollTo(int position);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnSize(int width, int height) override;

private:
    class CanvasWindow : public Window {};
    void Update();

    CanvasWindow canvas_;
    int contentHeight_ = 0;
    int position_ = 0;
};

}  // namespace winui
