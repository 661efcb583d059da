/*
 * Draws an owner-drawn button as a block of its colour and makes Enter click it. Create installs
 * KeyProc as a subclass, SetColor repaints, and OnDrawItem paints the frame, fill and focus.
 * KeyProc claims Enter from the dialog and sends BN_CLICKED to the parent itself.
 */
#include "winui/Swatch.h"

#include "winui/Gdi.h"
#include "winui/Subclass.h"

namespace winui {

bool Swatch::Create(HWND parent, int id, int x, int y, int width, int height) {
    if (!Button::Create(parent, id, "", x, y, width, height, BS_OWNERDRAW)) return false;
    InstallSubclass(Handle(), &Swatch::KeyProc, 0, 0);
    return true;
}

void Swatch::SetColor(COLORREF color) {
    color_ = color;
    // Before the window exists, the colour is only kept for the first paint.
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

bool Swatch::OnDrawItem(const DRAWITEMSTRUCT& item) {
    RECT area = item.rcItem;
    // A thin dark frame, sunken while pressed; the colour fills the rest.
    if (item.itemState & ODS_SELECTED) {
        DrawEdge(item.hDC, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else {
        FrameRect(item.hDC, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&area, -1, -1);
    }
    // The brush is made from the current colour on every paint, so SetColor needs nothing more
    // than a repaint.
    Brush fill(CreateSolidBrush(color_));
    FillRect(item.hDC, &area, fill.Get());
    if (item.itemState & ODS_FOCUS) {
        // Drawn inverted, the dotted frame shows on any colour.
        RECT focus = area;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(item.hDC, &focus);
    }
    return true;
}

LRESULT CALLBACK Swatch::KeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (msg == WM_GETDLGCODE) {
        // Enter is the swatch's, not the dialog's default button's.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        // The next procedure's code is kept, and DLGC_WANTMESSAGE is added only for Enter, so Tab
        // and the arrows still move the focus.
        const LRESULT code = CallNextSubclass(hwnd, msg, wParam, lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) return code | DLGC_WANTMESSAGE;
        return code;
    }
    // Enter reaches the swatch only because of the dialog code above; here it becomes a BN_CLICKED
    // notification carrying the swatch's id and handle.
    if (msg == WM_KEYDOWN && wParam == VK_RETURN) {
        SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                     reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    return CallNextSubclass(hwnd, msg, wParam, lParam);
}

}  // namespace winui
