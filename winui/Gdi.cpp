#include "winui/Gdi.h"

namespace winui {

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

}  // namespace winui
