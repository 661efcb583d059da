// Small owners for GDI resources, so that a paint that returns early or
// throws never leaks a pen, brush, font or bitmap and never leaves an object
// selected into a device context: an owned object, a selection that is
// undone at the end of its scope, a paint scope and a memory device context
// with its bitmap, and a window's device context while it is used.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <utility>

namespace winui {

// Owns one GDI object (pen, brush, font, bitmap, region) and deletes it.
template <class Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    ~GdiObject() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset(Handle handle = nullptr) {
        if (handle_) DeleteObject(handle_);
        handle_ = handle;
    }
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    Handle handle_ = nullptr;
};

using Pen = GdiObject<HPEN>;
using Brush = GdiObject<HBRUSH>;
using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;

// A copy of a font (the GUI font when none) in bold and/or underlined, for
// labels that stand out or read as links.
Font StyledFont(HFONT base, bool bold, bool underline);

// Selects an object into a device context and puts the previous one back at
// the end of the scope (before the object itself may be deleted).
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (previous_) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint and EndPaint around one WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window_, &paint_); }
    HDC Dc() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// GetDC and ReleaseDC around a use of a window's device context.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC Dc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory device context compatible with another, holding a bitmap of the
// given size; paint into it, then CopyTo the target in one go.
class MemoryDc {
public:
    MemoryDc(HDC compatible, int width, int height);
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc();

    HDC Dc() const { return dc_; }
    bool Valid() const { return dc_ != nullptr && bitmap_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void CopyTo(HDC target, int x = 0, int y = 0) const;
    // Takes the bitmap out of the device context (which then paints nothing
    // more) for use elsewhere, an image list say.
    Bitmap TakeBitmap();

private:
    HDC dc_ = nullptr;
    Bitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// A 32-bit top-down DIB section selected into its own memory device
// context: GDI draws on it and its pixels (0x00RRGGBB, row after row) can be
// read and written directly.
class DibSection {
public:
    DibSection(int width, int height);
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;
    ~DibSection();

    HDC Dc() const { return dc_; }
    bool Valid() const { return dc_ != nullptr && pixels_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels, after GDI finished drawing on them.
    std::uint32_t* Pixels() const;
    // One pixel as a COLORREF ($00BBGGRR); 0 outside.
    COLORREF At(int x, int y) const;

private:
    HDC dc_ = nullptr;
    Bitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// The pixels of the 32-bit top-down DIB section a memory device context
// draws on, for code that writes them itself between GDI calls.
struct DibPixels {
    std::uint32_t* bits = nullptr;  // 0x00RRGGBB, row after row
    int width = 0;
    int height = 0;
    std::uint32_t& At(int x, int y) const {
        return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};
// True, with the pixels, when dc draws on such a section one to one: no
// clip region, no mapping mode or origin of its own. GDI must be flushed
// (GdiFlush) before the pixels are touched after a GDI call.
bool DibPixelsOf(HDC dc, DibPixels& pixels);

// COUNT pictures of width x height side by side in DC from its left edge,
// each drawn by draw(dc, index) with its own corner as the origin and
// clipped to its box: one device context for a whole set of small pictures
// (each context costs a trip to the window server under Wine). The origin
// and clipping are given back afterwards.
void DrawStrip(HDC dc, int width, int height, int count, const std::function<void(HDC, int index)>& draw);

}  // namespace winui
