// A colour the user can change: a button that shows nothing but the colour.
// It is a tab stop and draws its focus like any button; a click, Space or
// Enter runs onClick (the owner then opens its colour choice). Enter goes to
// the swatch itself, not to the dialog's default button, as Space does.
#pragma once

#include <windows.h>

#include "winui/Control.h"

namespace winui {

class Swatch : public Button {
public:
    bool Create(HWND parent, int id, int x, int y, int width, int height);
    void SetColor(COLORREF color);
    COLORREF Color() const { return color_; }

protected:
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

private:
    static LRESULT CALLBACK KeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR data);
    COLORREF color_ = RGB(255, 255, 255);
};

}  // namespace winui
