/*
 * A child window that paints two stacked rectangles from the TCountryIndicator it holds. SetState
 * stores a copy and invalidates the window, so the next WM_PAINT draws the new state; every other
 * message goes to the base window.
 */
#include "ui/win32/IndicatorPanel.h"

#include "winui/Gdi.h"

namespace orvalink {
namespace {

void PaintShape(HDC dc, const RECT& area, int colour, bool outline) {
    // The kButtonFaceColor value is replaced by the current system button-face colour; any other
    // value is used as a COLORREF.
    winui::Brush brush(CreateSolidBrush(colour == kButtonFaceColor ? GetSysColor(COLOR_BTNFACE)
                                                                      : static_cast<COLORREF>(colour)));
    // Without an outline a null pen is used, so only the fill shows.
    winui::Pen pen(CreatePen(outline ? PS_SOLID : PS_NULL, 1, RGB(0, 0, 0)));
    winui::Selection brushIn(dc, brush.Get());
    winui::Selection penIn(dc, pen.Get());
    Rectangle(dc, area.left, area.top, area.right, area.bottom);
}

}  // namespace

bool TIndicatorPanel::CreatePanel(HWND parent, int x, int y, int width, int height) {
    return Create(kClassName, "", WS_CHILD | WS_VISIBLE, 0, x, y, width, height, parent);
}

void TIndicatorPanel::SetState(const TCountryIndicator& state) {
    state_ = state;
    // TRUE erases, so nothing of the previous state remains.
    InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT TIndicatorPanel::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return Window::HandleMessage(msg, wParam, lParam);
    winui::PaintScope paint(Handle());
    RECT client{};
    GetClientRect(Handle(), &client);
    FillRect(paint.Dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
    // Splits the height with a gap between the halves; for example, a height of 20 gives rows 1 to
    // 9 for the upper shape and 11 to 19 for the lower one.
    const int half = client.bottom / 2;
    PaintShape(paint.Dc(), RECT{0, 1, client.right, half - 1}, state_.atcColor, state_.atcOutline);
    PaintShape(paint.Dc(), RECT{0, half + 1, client.right, client.bottom - 1}, state_.trafficColor,
               state_.trafficOutline);
    return 0;
}

}  // namespace orvalink
