#include "winui/Gdi.h"

namespace winui {

Font StyledFont(HFONT base, bool bold, bool underline) {
    LOGFONTA font{};
    if (!base || !GetObjectA(base, sizeof font, &font))
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    if (bold) font.lfWeight = FW_BOLD;
    font.lfUnderline = underline ? TRUE : FALSE;
    return Font(CreateFontIndirectA(&font));
}

MemoryDc::MemoryDc(HDC compatible, int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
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
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace winui
