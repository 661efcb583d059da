#include "ui/win32/FlagImages.h"

#include <string>

#include "winui/Gdi.h"

namespace orvalink {
namespace {

constexpr int kFirstLetterImage = 12;  // "A"
constexpr int kUirImage = 112;

// A framed tile with a text in its middle.
HBITMAP DrawTile(const std::string& text, COLORREF fill, COLORREF ink) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kFlagImageWidth, kFlagImageHeight);
    ReleaseDC(nullptr, screen);
    if (!dc || !bitmap) {
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
        return nullptr;
    }
    {
        winui::Selection selected(dc, bitmap);
        winui::Brush brush(CreateSolidBrush(fill));
        winui::Pen pen(CreatePen(PS_SOLID, 1, RGB(64, 64, 64)));
        winui::Font font(CreateFontA(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
        winui::Selection brushIn(dc, brush.Get());
        winui::Selection penIn(dc, pen.Get());
        winui::Selection fontIn(dc, font.Get());
        Rectangle(dc, 0, 0, kFlagImageWidth, kFlagImageHeight);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ink);
        RECT box{0, 0, kFlagImageWidth, kFlagImageHeight};
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    DeleteDC(dc);
    return bitmap;
}

}  // namespace

HBITMAP CreateFlagBitmap(int image) {
    if (image >= kFirstLetterImage && image < kFirstLetterImage + 26)
        return DrawTile(std::string(1, static_cast<char>('A' + image - kFirstLetterImage)), RGB(240, 240, 232),
                        RGB(0, 0, 128));
    if (image == kUirImage) return DrawTile("UIR", RGB(0, 51, 153), RGB(255, 204, 0));
    return nullptr;
}

}  // namespace orvalink
