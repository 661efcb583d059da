/*
 * A control that paints itself in PanelProc. It fills a background colour, draws a given number of
 * one-pixel sunken rings, then draws a single line of text in the parent's font, bold if asked.
 * Create registers the window class once per module. The setters store the look and ask for a
 * paint. Show also paints at once. The handle is matched to its Panel through Control::FromHandle,
 * and messages that find no Panel fall to DefWindowProc.
 */
#include "winui/Panel.h"

#include "winui/Gdi.h"
#include "winui/Guard.h"
#include "winui/Module.h"

namespace winui {
namespace {

const char kPanelClass[] = "OrvalinkPanel";

bool RegisterPanelClass(WNDPROC proc) {
    WNDCLASSEXA wc{};
    // An existing class is reused, so the procedure of the first registration stays.
    if (GetClassInfoExA(ModuleInstance(), kPanelClass, &wc)) return true;
    // wc is cleared again before the fields for registration are set.
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kPanelClass;
    return RegisterClassExA(&wc) != 0;
}

}  // namespace

bool Panel::Create(HWND parent, int id, const std::string& text, int x, int y, int width, int height) {
    if (!RegisterPanelClass(&Panel::PanelProc)) return false;
    return CreateControl(parent, id, kPanelClass, text, 0, 0, x, y, width, height);
}

void Panel::Repaint() {
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void Panel::SetColor(COLORREF color) {
    // A set colour leaves button-face mode until SetButtonFace is called.
    buttonFace_ = false;
    color_ = color;
    Repaint();
}

void Panel::SetButtonFace() {
    buttonFace_ = true;
    Repaint();
}

void Panel::SetBevel(int width) {
    bevel_ = width < 0 ? 0 : width;
    Repaint();
}

void Panel::SetAlignment(Align align) {
    align_ = align;
    Repaint();
}

void Panel::SetBold(bool bold) {
    bold_ = bold;
    Repaint();
}

void Panel::Show(const std::string& text) {
    SetText(text);
    Repaint();
    // UpdateWindow paints before returning, so the text shows even if the caller stays busy.
    if (Handle()) UpdateWindow(Handle());
}

void Panel::Paint(HDC dc) {
    RECT area{};
    GetClientRect(Handle(), &area);
    const Brush back(CreateSolidBrush(buttonFace_ ? GetSysColor(COLOR_BTNFACE) : color_));
    FillRect(dc, &area, back.Get());
    // Each ring is one pixel: a bevel of 3 draws three nested edges and shrinks the area by 3 on
    // every side, so the text sits inside them.
    for (int i = 0; i < bevel_; ++i) {
        DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
        InflateRect(&area, -1, -1);
    }
    const std::string text = Text();
    if (text.empty()) return;
    // The parent's font is used, or the default GUI font when the parent reports none.
    HFONT base = reinterpret_cast<HFONT>(SendMessageA(GetParent(Handle()), WM_GETFONT, 0, 0));
    if (!base) base = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA look{};
    GetObjectA(base, sizeof(look), &look);
    if (bold_) look.lfWeight = FW_BOLD;
    const Font font(CreateFontIndirectA(&look));
    const Selection in(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    InflateRect(&area, -2, 0);
    // The text stays on one line, vertically centred, and is cut with an ellipsis when too long.
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                        (align_ == Align::Center ? DT_CENTER : DT_LEFT);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

LRESULT CALLBACK Panel::PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    bool handled = false;
    Guarded("panel", [&] {
        // Before the handle is tied to a Panel, this is null and a paint goes to DefWindowProc.
        auto* panel = dynamic_cast<Panel*>(Control::FromHandle(hwnd));
        if (msg == WM_ERASEBKGND) {
            result = 1;
            handled = true;
        } else if (msg == WM_PAINT && panel) {
            PaintScope paint(hwnd);
            panel->Paint(paint.Dc());
            handled = true;
        }
    });
    return handled ? result : DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace winui
