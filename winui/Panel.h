// A painted panel: a line of text on a background colour (the button face
// unless one is set), optionally framed by a lowered bevel, the way result
// and status cells look in a dialog. Its text and colour are readable back,
// so tests check what the user sees.
#pragma once

#include <windows.h>

#include <string>

#include "winui/Control.h"

namespace winui {

class Panel : public Control {
public:
    enum class Align { Left, Center };

    bool Create(HWND parent, int id, const std::string& text, int x, int y, int width, int height);
    // A colour ($00BBGGRR) behind the text; ButtonFace() goes back to the system colour.
    void SetColor(COLORREF color);
    void SetButtonFace();
    bool IsButtonFace() const { return buttonFace_; }
    COLORREF Color() const { return color_; }
    // Width of the lowered frame in pixels, 0 for none.
    void SetBevel(int width);
    void SetAlignment(Align align);
    void SetBold(bool bold);
    // Sets the text and repaints at once.
    void Show(const std::string& text);

private:
    static LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void Repaint();

    bool buttonFace_ = true;
    COLORREF color_ = 0;
    int bevel_ = 1;
    Align align_ = Align::Center;
    bool bold_ = false;
};

}  // namespace winui
