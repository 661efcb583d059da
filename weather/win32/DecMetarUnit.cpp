/*
 * Shows one station's decoded report as a pop-up. The constructor joins the lines into one
 * CR-separated text, and OnInit builds the label from it. Place then measures that text and sizes
 * the window around it, and PlaceDecodedReport chooses where the window goes. HandleMessage closes
 * the window on a click or any key and paints the grey background and maroon text. The text is
 * kept with bare CRs, and an LF is added wherever it is shown or measured.
 */
#include "weather/win32/DecMetarUnit.h"

#include "weather/WeatherMapList.h"

namespace orvalink {
namespace {

constexpr COLORREF kBackground = RGB(223, 223, 223);
constexpr COLORREF kMaroon = RGB(128, 0, 0);

}  // namespace

TDecMetarF::TDecMetarF(const std::string& station, const std::vector<std::string>& lines, int x, int y,
                       bool openLeft, bool openUp)
    : caption_("  Decoded METAR for " + station), x_(x), y_(y), openLeft_(openLeft), openUp_(openUp) {
    // Each line gets two spaces on either side and a lone CR at its end, so LabelText returns "
    // line  \r" per line.
    for (const std::string& line : lines) text_ += "  " + line + "  " + "\r";
}

winui::Dialog::Layout TDecMetarF::GetLayout() const {
    Layout layout;
    layout.caption = caption_;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER;
    layout.exStyle = 0;
    layout.clientWidth = 200;
    layout.clientHeight = 60;
    return layout;
}

bool TDecMetarF::OnInit() {
    // The font has to exist before Place, which measures the text in it.
    font_.Reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    background_.Reset(CreateSolidBrush(kBackground));
    // The label shows CR as a line break only with LF beside it.
    std::string shown;
    for (char c : text_) {
        shown += c;
        if (c == '\r') shown += '\n';
    }
    // These bounds are only a starting size; Place gives the label its measured size.
    label1_.Create(Handle(), kLabel1Id, shown, 0, 0, 100, 20, SS_LEFT | SS_NOTIFY);
    // SS_NOTIFY makes a click on the label report back here, so a click anywhere on the pop-up
    // closes it.
    label1_.onClick = [this] { End(IDOK); };
    label1_.SetFont(font_.Get());
    Place();
    // The focus goes to the window itself, and returning false keeps the dialog manager from
    // moving it onto the label. This way every key reaches HandleMessage.
    SetFocus(Handle());
    return false;
}

// Auto size: the label takes its text's size, the window its label's.
void TDecMetarF::Place() {
    HDC dc = GetDC(Handle());
    RECT text{0, 0, 0, 0};
    {
        const winui::Selection selected(dc, font_.Get());
        std::string shown;
        for (char c : text_) {
            shown += c;
            if (c == '\r') shown += '\n';
        }
        // An empty text is measured as a single space, so the window keeps one line's height
        // instead of shrinking to nothing.
        DrawTextA(dc, shown.empty() ? " " : shown.c_str(), -1, &text, DT_CALCRECT | DT_NOPREFIX);
    }
    ReleaseDC(Handle(), dc);
    label1_.SetBounds(0, 0, text.right, text.bottom);
    // The measured text size becomes the client area. AdjustWindowRectEx adds the caption and
    // border for the window's current styles, which gives the outer size that MoveWindow takes.
    RECT frame{0, 0, text.right, text.bottom};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE)));
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // PlaceDecodedReport turns the click point, the open directions, the outer size and the screen
    // size into the top-left corner.
    const TPopupPlace place = PlaceDecodedReport(x_, y_, openLeft_, openUp_, width, height,
                                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(Handle(), place.Left, place.Top, width, height, TRUE);
}

bool TDecMetarF::OnCommand(int id, int code) {
    // Enter and Esc both end the pop-up with IDOK; the result carries no choice.
    if (id == IDOK || id == IDCANCEL) {
        End(IDOK);
        return true;
    }
    return Dialog::OnCommand(id, code);
}

bool TDecMetarF::HandleMessage(UINT msg, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_CHAR:
            End(IDOK);
            result = 0;
            return true;
        case WM_GETDLGCODE:
            // Every key reaches the window, so any key closes it.
            result = DLGC_WANTALLKEYS;
            return true;
        case WM_CTLCOLORDLG:
            // Returning the brush paints the whole dialog grey; background_ keeps it for the
            // window's lifetime.
            result = reinterpret_cast<INT_PTR>(background_.Get());
            return true;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            // The label is drawn in maroon on the same grey, so it blends into the window.
            SetTextColor(dc, kMaroon);
            SetBkColor(dc, kBackground);
            result = reinterpret_cast<INT_PTR>(background_.Get());
            return true;
        }
        default: return false;
    }
}

}  // namespace orvalink
