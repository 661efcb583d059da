/*
 * Implements the GDI helpers declared in the header. Each memory context selects its bitmap on
 * creation and puts the previous object back before the context is deleted; the Bitmap member then
 * deletes the bitmap. DibPixelsOf checks that a context maps logical coordinates one to one onto a
 * 32-bit top-down DIB. DrawStrip uses that context's origin and clipping to draw many small
 * pictures in one context.
 */
#include "winui/Gdi.h"

namespace winui {

Font StyledFont(HFONT base, bool bold, bool underline) {
    LOGFONTA font{};
    // A null base, or one GetObjectA cannot read, falls back to the stock GUI font's description.
    if (!base || !GetObjectA(base, sizeof font, &font))
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    if (bold) font.lfWeight = FW_BOLD;
    font.lfUnderline = underline ? TRUE : FALSE;
    return Font(CreateFontIndirectA(&font));
}

MemoryDc::MemoryDc(HDC compatible, int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    // A size of zero or less makes no context at all, so Valid is false and CopyTo draws nothing.
    if (width_ == 0 || height_ == 0) return;
    dc_ = CreateCompatibleDC(compatible);
    if (!dc_) return;
    bitmap_.Reset(CreateCompatibleBitmap(compatible, width_, height_));
    if (bitmap_) previous_ = SelectObject(dc_, bitmap_.Get());
}

MemoryDc::~MemoryDc() {
    if (dc_ && previous_) SelectObject(dc_, previous_);
    if (dc_) DeleteDC(dc_);
    // The bitmap is deleted after it left the device context.
}

// Deselecting first and clearing previous_ keeps the destructor from selecting anything back. The
// moved-from bitmap_ is empty, so Valid is false afterwards.
Bitmap MemoryDc::TakeBitmap() {
    if (dc_ && previous_) SelectObject(dc_, previous_);
    previous_ = nullptr;
    return std::move(bitmap_);
}

void MemoryDc::CopyTo(HDC target, int x, int y) const {
    if (Valid()) BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
}

DibSection::DibSection(int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    if (width_ == 0 || height_ == 0) return;
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    // A negative height makes row 0 the first in memory, so pixel (x, y) is at index y * width +
    // x.
    info.bmiHeader.biHeight = -height_;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_) return;
    pixels_ = static_cast<std::uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_.Get());
}

DibSection::~DibSection() {
    if (dc_ && previous_) SelectObject(dc_, previous_);
    if (dc_) DeleteDC(dc_);
}

std::uint32_t* DibSection::Pixels() const {
    GdiFlush();
    return pixels_;
}

COLORREF DibSection::At(int x, int y) const {
    if (!Valid() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint32_t p = Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    // Turns 0x00RRGGBB into a COLORREF: the pixel 0x00102030 becomes RGB(0x10, 0x20, 0x30).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool DibPixelsOf(HDC dc, DibPixels& pixels) {
    // Cleared first, so every false return leaves an empty DibPixels.
    pixels = DibPixels{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    DIBSECTION section{};
    // GetObjectA fills a whole DIBSECTION only for a DIB section, so a device-dependent bitmap is
    // rejected here.
    if (!bitmap || GetObjectA(bitmap, sizeof section, &section) != sizeof section) return false;
    const BITMAPINFOHEADER& header = section.dsBmih;
    if (!section.dsBm.bmBits || header.biBitCount != 32 || section.dsBm.bmWidth <= 0 || section.dsBm.bmHeight <= 0 ||
        (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS))
        return false;
    // With bit fields, the masks must match the 0x00RRGGBB layout that DibPixels assumes.
    if (header.biCompression == BI_BITFIELDS &&
        (section.dsBitfields[0] != 0xFF0000 || section.dsBitfields[1] != 0xFF00 || section.dsBitfields[2] != 0xFF))
        return false;
    POINT viewport{}, window{};
    GetViewportOrgEx(dc, &viewport);
    GetWindowOrgEx(dc, &window);
    // Any mapping mode or origin would make logical (x, y) differ from the pixel at y * width + x.
    if (GetMapMode(dc) != MM_TEXT || viewport.x || viewport.y || window.x || window.y) return false;
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    const int clipped = GetClipRgn(dc, clip);
    DeleteObject(clip);
    // GetClipRgn returns 0 when the context has no clip region of its own.
    if (clipped != 0) return false;
    // Rows from the top: the first pixel in memory is the top left one.
    // (The header may give the height as positive either way.)
    auto* bits = static_cast<std::uint32_t*>(section.dsBm.bmBits);
    GdiFlush();
    const std::uint32_t kept = bits[0];
    // The probe colour is picked to differ from what the first pixel already holds, so writing it
    // always changes memory if logical (0, 0) is the first pixel in memory.
    const COLORREF probe = (kept & 0xFFFFFF) == 0x123456 ? RGB(0x65, 0x43, 0x21) : RGB(0x12, 0x34, 0x56);
    const COLORREF before = GetPixel(dc, 0, 0);
    SetPixelV(dc, 0, 0, probe);
    GdiFlush();
    const bool topDown = (bits[0] & 0xFFFFFF) == ((static_cast<std::uint32_t>(GetRValue(probe)) << 16) |
                                                  (static_cast<std::uint32_t>(GetGValue(probe)) << 8) | GetBValue(probe));
    // The original pixel is written back, so the test leaves the picture unchanged.
    SetPixelV(dc, 0, 0, before);
    GdiFlush();
    if (!topDown) return false;
    pixels.bits = bits;
    pixels.width = section.dsBm.bmWidth;
    pixels.height = section.dsBm.bmHeight;
    return true;
}

void DrawStrip(HDC dc, int width, int height, int count, const std::function<void(HDC, int)>& draw) {
    for (int index = 0; index < count; ++index) {
        POINT origin{};
        // Moves the origin one box right per index, so each picture draws from (0, 0): with width
        // 16, index 2 draws at device x 32 and is clipped to 32..48.
        SetViewportOrgEx(dc, index * width, 0, &origin);
        const Region box(CreateRectRgn(index * width, 0, (index + 1) * width, height));
        // SelectClipRgn keeps a copy, so the Region can be deleted at the end of each pass.
        SelectClipRgn(dc, box.Get());
        draw(dc, index);
        SelectClipRgn(dc, nullptr);
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    }
}

}  // namespace winui
