#include "map/win32/GdiMapCanvas.h"


namespace orvalink {
namespace {

int PenStyleOf(TPenStyle style) {
    switch (style) {
        case TPenStyle::Dash: return PS_DASH;
        case TPenStyle::Dot: return PS_DOT;
        case TPenStyle::DashDotDot: return PS_DASHDOTDOT;
        case TPenStyle::Solid: break;
    }
    return PS_SOLID;
}

int RopOf(TPenMode mode) {
    switch (mode) {
        case TPenMode::Mask: return R2_MASKPEN;
        case TPenMode::NotXor: return R2_NOTXORPEN;
        case TPenMode::Copy: break;
    }
    return R2_COPYPEN;
}

// The object made for a key, made now when there is none yet.
template <class List, class Key, class MakeFn>
auto FindOrMake(List& list, const Key& key, MakeFn make) {
    for (auto& made : list)
        if (made.key == key) return made.object.Get();
    list.push_back({key, {}});
    list.back().object.Reset(make());
    return list.back().object.Get();
}

}  // namespace

TGdiMapCanvas::TGdiMapCanvas(HDC dc, const TMapIcons& icons)
    : dc_(dc), icons_(icons), pixelsPerInch_(GetDeviceCaps(dc, LOGPIXELSY)),
      penScope_(dc, GetStockObject(BLACK_PEN)), brushScope_(dc, GetStockObject(WHITE_BRUSH)),
      fontScope_(dc, GetStockObject(DEFAULT_GUI_FONT)) {
    SetBkMode(dc_, TRANSPARENT);
    SetPolyFillMode(dc_, ALTERNATE);
    if (pixelsPerInch_ <= 0) pixelsPerInch_ = 96;
}

void TGdiMapCanvas::SetPen(const TMapPen& pen) {
    if (pen_ == pen) return;
    pen_ = pen;
    HPEN handle = FindOrMake(pens_, pen, [&] {
        return CreatePen(PenStyleOf(pen.style), pen.width, static_cast<COLORREF>(pen.color));
    });
    SelectObject(dc_, handle);
    SetROP2(dc_, RopOf(pen.mode));
}

void TGdiMapCanvas::SetBrush(const TMapBrush& brush) {
    if (brush_ == brush) return;
    brush_ = brush;
    if (brush.style == TBrushStyle::Clear) {
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
        return;
    }
    SelectObject(dc_, FindOrMake(brushes_, brush.color,
                                 [&] { return CreateSolidBrush(static_cast<COLORREF>(brush.color)); }));
}

void TGdiMapCanvas::SetFont(const TMapFont& font) {
    if (font_ == font) return;
    const FontKey key{font.name, font.size, font.bold};
    if (!font_ || !(FontKey{font_->name, font_->size, font_->bold} == key)) {
        SelectObject(dc_, FindOrMake(fonts_, key, [&] {
                         return CreateFontA(-MulDiv(font.size, pixelsPerInch_, 72), 0, 0, 0,
                                            font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                            DEFAULT_PITCH | FF_SWISS, font.name.c_str());
                     }));
        metrics_ = MetricsOfSelectedFont(key);
    }
    font_ = font;
    SetTextColor(dc_, static_cast<COLORREF>(font.color));
}

std::size_t TGdiMapCanvas::MetricsOfSelectedFont(const FontKey& key) {
    std::size_t index = 0;
    while (index + 1 < fonts_.size() && !(fonts_[index].key == key)) ++index;
    fontMetrics_.resize(fonts_.size());
    FontMetrics& metrics = fontMetrics_[index];
    if (metrics.read) return index;
    metrics.read = true;
    TEXTMETRICA tm{};
    if (!GetTextMetricsA(dc_, &tm) || !GetCharWidth32A(dc_, 0, 255, metrics.widths)) return index;
    metrics.height = tm.tmHeight;
    // Kept only where the sum gives what GDI itself measures (no kerning or
    // overhang in the way); otherwise every text is measured by GDI.
    static const char probe[] = "NWA123 KJFK_APP Wij-";
    SIZE measured{};
    GetTextExtentPoint32A(dc_, probe, static_cast<int>(sizeof probe - 1), &measured);
    int sum = 0;
    for (const char* p = probe; *p; ++p) sum += metrics.widths[static_cast<unsigned char>(*p)];
    metrics.valid = measured.cx == sum && measured.cy == metrics.height;
    return index;
}

const POINT* TGdiMapCanvas::ToPoints(const TMapPoint* points, int count) {
    points_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) points_[static_cast<std::size_t>(i)] = {points[i].x, points[i].y};
    return points_.data();
}

void TGdiMapCanvas::Polygon(const TMapPoint* points, int count) {
    if (count >= 2) ::Polygon(dc_, ToPoints(points, count), count);
}

void TGdiMapCanvas::Polyline(const TMapPoint* points, int count) {
    if (count >= 2) ::Polyline(dc_, ToPoints(points, count), count);
}

void TGdiMapCanvas::Rectangle(int left, int top, int right, int bottom) { ::Rectangle(dc_, left, top, right, bottom); }

void TGdiMapCanvas::Ellipse(int left, int top, int right, int bottom) { ::Ellipse(dc_, left, top, right, bottom); }

void TGdiMapCanvas::TextOut(int x, int y, const std::string& text) {
    // Text stands on the brush colour when the brush is solid.
    const bool opaque = brush_ && brush_->style == TBrushStyle::Solid;
    if (opaque) {
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, static_cast<COLORREF>(brush_->color));
    }
    ::TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
    if (opaque) SetBkMode(dc_, TRANSPARENT);
}

TTextSize TGdiMapCanvas::TextExtent(const std::string& text) {
    if (metrics_ && fontMetrics_[*metrics_].valid && !text.empty()) {
        const FontMetrics& metrics = fontMetrics_[*metrics_];
        int width = 0;
        for (const char ch : text) width += metrics.widths[static_cast<unsigned char>(ch)];
        return {width, metrics.height};
    }
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

void TGdiMapCanvas::Pixel(int x, int y, TMapColor color) { SetPixelV(dc_, x, y, static_cast<COLORREF>(color)); }

void TGdiMapCanvas::DrawIcon(TMapIconSet set, int index, int x, int y) { icons_.Draw(dc_, set, index, x, y); }

void TGdiMapCanvas::FillBackground(HDC dc, int width, int height, TMapColor color) {
    const winui::Brush brush(CreateSolidBrush(static_cast<COLORREF>(color)));
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, brush.Get());
}

}  // namespace orvalink
