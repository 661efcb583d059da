/*
 * Draws the map through a GDI device context with as few GDI calls as it can. Pens, brushes and
 * fonts become GDI objects once per distinct key through FindOrMake, and every change of setting
 * calls Flush first so that pending shapes keep the setting they were given. In direct mode,
 * polygons and polylines pass through ToPoints, and polygons also through DropHiddenRuns, then
 * queue until Flush sends them as one PolyPolygon or PolyPolyline. Every other drawing call, and
 * the destructor, flushes first, so shapes reach the surface in call order. When dib_ has bits,
 * rectangles, transparent text, icons and tangled polygon fills write DIB pixels directly, after
 * GdiFlush.
 */
#include "map/win32/GdiMapCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvalink {
namespace {

// Solid, and any value not listed, gives PS_SOLID.
int PenStyleOf(TPenStyle style) {
    switch (style) {
        case TPenStyle::Dash: return PS_DASH;
        case TPenStyle::Dot: return PS_DOT;
        case TPenStyle::DashDotDot: return PS_DASHDOTDOT;
        case TPenStyle::Solid: break;
    }
    return PS_SOLID;
}

// Copy, and any value not listed, gives R2_COPYPEN, the plain overwrite.
int RopOf(TPenMode mode) {
    switch (mode) {
        case TPenMode::Mask: return R2_MASKPEN;
        case TPenMode::NotXor: return R2_NOTXORPEN;
        case TPenMode::Copy: break;
    }
    return R2_COPYPEN;
}

// COLORREF keeps red in its low byte, while a 32-bit DIB pixel keeps blue there and red in bits 16
// to 23, so the channels are swapped and the top byte is left zero. RGB(0x12, 0x34, 0x56) gives
// 0x123456.
std::uint32_t PixelOf(TMapColor color) {
    const auto c = static_cast<COLORREF>(color);
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}

// The object made for a key, made now when there is none yet.
template <class List, class Key, class MakeFn>
auto FindOrMake(List& list, const Key& key, MakeFn make) {
    // Linear search by key. A new entry is pushed with an empty holder and then given the handle,
    // so the list owns every object it returns until the canvas ends. The handle comes back by
    // value, so a later push_back that moves the list does not affect it.
    for (auto& made : list)
        if (made.key == key) return made.object.Get();
    list.push_back({key, {}});
    list.back().object.Reset(make());
    return list.back().object.Get();
}

}  // namespace

TGdiMapCanvas::TGdiMapCanvas(HDC dc, const TMapIcons& icons, TGlyphCache* glyphs, bool direct)
    : dc_(dc), icons_(icons), glyphs_(glyphs), direct_(direct), pixelsPerInch_(GetDeviceCaps(dc, LOGPIXELSY)),
      penScope_(dc, GetStockObject(BLACK_PEN)), brushScope_(dc, GetStockObject(WHITE_BRUSH)),
      fontScope_(dc, GetStockObject(DEFAULT_GUI_FONT)) {
    // Transparent background mode lets what is underneath show through text and through the gaps
    // of styled pens. The alternate fill rule is the one that the overlap test in Polygon and the
    // even/odd scan in TangledFill assume.
    SetBkMode(dc_, TRANSPARENT);
    SetPolyFillMode(dc_, ALTERNATE);
    // A device that reports no vertical resolution is taken as 96 per inch, so font heights in
    // SetFont stay meaningful.
    if (pixelsPerInch_ <= 0) pixelsPerInch_ = 96;
    // The pixel paths are set up only for a direct canvas whose text alignment is plain top-left
    // with no current-position updates. Otherwise dib_ keeps no bits, and every path falls back to
    // GDI.
    if (direct && GetTextAlign(dc_) == (TA_TOP | TA_LEFT | TA_NOUPDATECP)) winui::DibPixelsOf(dc_, dib_);
    // The glyph cache maps HFONT values to its fonts, and this canvas makes its own fonts. Handle
    // values known from another canvas are therefore dropped here, and again on destruction.
    if (glyphs_) glyphs_->ForgetHandles();
}

TGdiMapCanvas::~TGdiMapCanvas() {
    // Pending shapes must reach GDI while the canvas's pen and brush are still selected.
    Flush();
    if (glyphs_) glyphs_->ForgetHandles();
}

void TGdiMapCanvas::SetPen(const TMapPen& pen) {
    // An equal pen changes nothing and keeps the batch going; otherwise the batch is drawn in the
    // old pen first. Pens are keyed by the whole TMapPen, and the raster mode is set beside the
    // pen on the device context.
    if (pen_ == pen) return;
    Flush();
    pen_ = pen;
    HPEN handle = FindOrMake(pens_, pen, [&] {
        return CreatePen(PenStyleOf(pen.style), pen.width, static_cast<COLORREF>(pen.color));
    });
    SelectObject(dc_, handle);
    SetROP2(dc_, RopOf(pen.mode));
}

void TGdiMapCanvas::SetBrush(const TMapBrush& brush) {
    if (brush_ == brush) return;
    Flush();
    brush_ = brush;
    // A clear brush selects the stock null brush, which is not cached. Solid brushes are cached by
    // colour alone.
    if (brush.style == TBrushStyle::Clear) {
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
        return;
    }
    SelectObject(dc_, FindOrMake(brushes_, brush.color,
                                 [&] { return CreateSolidBrush(static_cast<COLORREF>(brush.color)); }));
}

void TGdiMapCanvas::SetFont(const TMapFont& font) {
    if (font_ == font) return;
    Flush();
    // Only name, size and bold call for another font object; a change of colour alone just sets
    // the text colour below. The height is negative so that it gives the character height: size 9
    // at 96 pixels per inch gives -MulDiv(9, 96, 72) = -12.
    const FontKey key{font.name, font.size, font.bold};
    if (!font_ || !(FontKey{font_->name, font_->size, font_->bold} == key)) {
        SelectObject(dc_, selectedFont_ = FindOrMake(fonts_, key, [&] {
                         return CreateFontA(-MulDiv(font.size, pixelsPerInch_, 72), 0, 0, 0,
                                            font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                            DEFAULT_PITCH | FF_SWISS, font.name.c_str());
                     }));
        // metrics_ follows the selected font so that TextExtent can sum its widths.
        metrics_ = MetricsOfSelectedFont(key);
    }
    font_ = font;
    SetTextColor(dc_, static_cast<COLORREF>(font.color));
}

// The index is found by key; when no earlier entry matches, the search stops at the last one,
// which is the entry FindOrMake just pushed. fontMetrics_ grows to stay parallel with fonts_. Each
// font's metrics are read once, on the device context, while that font is selected.
std::size_t TGdiMapCanvas::MetricsOfSelectedFont(const FontKey& key) {
    std::size_t index = 0;
    while (index + 1 < fonts_.size() && !(fonts_[index].key == key)) ++index;
    fontMetrics_.resize(fonts_.size());
    FontMetrics& metrics = fontMetrics_[index];
    if (metrics.read) return index;
    metrics.read = true;
    TEXTMETRICA tm{};
    // A failed read leaves the entry marked as tried but not valid, so TextExtent asks GDI for
    // every text in that font.
    if (!GetTextMetricsA(dc_, &tm) || !GetCharWidth32A(dc_, 0, 255, metrics.widths)) return index;
    metrics.height = tm.tmHeight;
    // Kept only where the sum gives what GDI itself measures (no kerning or
    // overhang in the way); otherwise every text is measured by GDI.
    static const char probe[] = "NWA123 KJFK_APP Wij-";
    SIZE measured{};
    GetTextExtentPoint32A(dc_, probe, static_cast<int>(sizeof probe - 1), &measured);
    int sum = 0;
    for (const char* p = probe; *p; ++p) sum += metrics.widths[static_cast<unsigned char>(*p)];
    // Both the summed width and the height must equal GDI's own measure of the probe.
    metrics.valid = measured.cx == sum && measured.cy == metrics.height;
    return index;
}

// Converts into the reused points_ buffer. With a set pen of width one or less, a point equal to
// the last kept one is skipped: (5,5),(5,5),(6,5) becomes (5,5),(6,5) with count 2. Only
// neighbouring points are compared.
const POINT* TGdiMapCanvas::ToPoints(const TMapPoint* points, int& count) {
    points_.resize(static_cast<std::size_t>(count));
    const bool thin = pen_ && pen_->width <= 1;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (thin && n > 0 && points_[static_cast<std::size_t>(n - 1)].x == points[i].x &&
            points_[static_cast<std::size_t>(n - 1)].y == points[i].y)
            continue;
        points_[static_cast<std::size_t>(n++)] = {points[i].x, points[i].y};
    }
    count = n;
    return points_.data();
}

void TGdiMapCanvas::Polygon(const TMapPoint* points, int count) {
    // Fewer than two points draws nothing.
    if (count < 2) return;
    // Without direct mode, the points go unchanged, duplicates included, straight to GDI.
    if (!direct_) {
        points_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) points_[static_cast<std::size_t>(i)] = {points[i].x, points[i].y};
        ::Polygon(dc_, points_.data(), count);
        return;
    }
    const POINT* p = ToPoints(points, count);
    // Runs outside the surface are cut only when there is a DIB and the pen is solid.
    if (dib_.bits && pen_ && pen_->style == TPenStyle::Solid) p = DropHiddenRuns(count);
    // Removing duplicates and cutting runs can leave fewer than two points.
    if (count < 2) return;
    if (dib_.bits && TangledFill(p, count)) return;
    // The box grows by the pen width on each side, so outlines that would touch count as
    // overlapping; with no pen set, one pixel is used.
    const int margin = pen_ ? pen_->width : 1;
    RECT box{p[0].x, p[0].y, p[0].x, p[0].y};
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, p[i].x);
        box.right = std::max(box.right, p[i].x);
        box.top = std::min(box.top, p[i].y);
        box.bottom = std::max(box.bottom, p[i].y);
    }
    box = {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
    // A batch holds one kind of shape and at most 256 polygons.
    if (batch_ == Batch::Polylines || batchCounts_.size() >= 256) Flush();
    // The test is inclusive, so boxes that only share an edge also start a new batch.
    for (const RECT& other : batchBoxes_)
        if (box.left <= other.right && other.left <= box.right && box.top <= other.bottom && other.top <= box.bottom) {
            Flush();
            break;
        }
    batch_ = Batch::Polygons;
    batchPoints_.insert(batchPoints_.end(), p, p + count);
    batchCounts_.push_back(count);
    batchBoxes_.push_back(box);
}

bool TGdiMapCanvas::TangledFill(const POINT* p, int count) {
    // Only a solid brush with the copy or mask pen qualifies; those are the two modes the pixel
    // loop below writes.
    if (!brush_ || brush_->style != TBrushStyle::Solid || !pen_ ||
        (pen_->mode != TPenMode::Copy && pen_->mode != TPenMode::Mask))
        return false;
    // How many rows of the surface the edges cross, together: a polygon's
    // outline length in rows, unless its edges run across and across it.
    constexpr std::int64_t kTangled = 1000000;
    // Each edge adds the rows it spans, clipped to the surface: a square 100 rows tall adds 200,
    // far under the limit.
    std::int64_t rows = 0;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const int top = std::max<int>(std::min(p[i].y, p[j].y), 0);
        const int bottom = std::min<int>(std::max(p[i].y, p[j].y), dib_.height);
        if (bottom > top) rows += bottom - top;
    }
    if (rows <= kTangled) return false;
    // GDI's fill of such a polygon takes seconds under Wine (its region
    // keeps every span of every row); filled here by the alternate rule at
    // the pixel centres, outlined by GDI.
    Flush();
    GdiFlush();
    const std::uint32_t fill = PixelOf(brush_->color);
    const bool mask = pen_->mode == TPenMode::Mask;
    // Rows run from the highest point to the lowest, clipped to the surface.
    int top = dib_.height, bottom = -1;
    for (int i = 0; i < count; ++i) {
        top = std::min<int>(top, p[i].y);
        bottom = std::max<int>(bottom, p[i].y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, dib_.height - 1);
    std::vector<double> crossings;
    for (int y = top; y <= bottom; ++y) {
        // Each row is sampled at its pixel centre. An edge counts when its two ends lie on
        // opposite sides of that centre, and since centres sit at half pixels and points at whole
        // ones, no end lies exactly on it. The crossing x comes from linear interpolation along
        // the edge.
        const double centre = y + 0.5;
        crossings.clear();
        for (int i = 0, j = count - 1; i < count; j = i++) {
            const POINT& a = p[j];
            const POINT& b = p[i];
            if ((a.y <= centre) == (b.y <= centre)) continue;
            crossings.push_back(a.x + (centre - a.y) * static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        // Sorted crossings pair off into inside spans, which is the alternate rule.
        std::sort(crossings.begin(), crossings.end());
        std::uint32_t* row = &dib_.At(0, y);
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // A pixel is filled when its centre, x + 0.5, lies from one crossing up to the next:
            // crossings 2.3 and 5.7 give from = ceil(1.8) = 2 and to = ceil(5.2) = 6, which fills
            // pixels 2 to 5.
            const int from = std::max(static_cast<int>(std::ceil(crossings[k] - 0.5)), 0);
            const int to = std::min(static_cast<int>(std::ceil(crossings[k + 1] - 0.5)), dib_.width);
            // Mask keeps only the bits set in both the surface and the brush colour, while copy
            // replaces the colour; either way the pixel's top byte stays.
            for (int x = from; x < to; ++x) row[x] = mask ? row[x] & (fill | 0xFF000000u) : (row[x] & 0xFF000000u) | fill;
        }
    }
    // The outline closed by hand (the points are ToPoints' own).
    std::vector<POINT> ring(p, p + count);
    // Polyline does not fill, so the outline is drawn in the selected pen with no part for the
    // brush.
    ring.push_back(p[0]);
    ::Polyline(dc_, ring.data(), count + 1);
    return true;
}

const POINT* TGdiMapCanvas::DropHiddenRuns(int& count) {
    // Beyond which side of the surface, with room for the pen, a point lies.
    const int m = (pen_ ? pen_->width : 1) + 2;
    // Left and right are tested first, so a point beyond both the left side and the top counts as
    // left.
    auto side = [&](const POINT& q) {
        if (q.x < -m) return 1;
        if (q.x > dib_.width + m) return 2;
        if (q.y < -m) return 3;
        if (q.y > dib_.height + m) return 4;
        return 0;
    };
    // A run of points all beyond one side draws nothing on the surface, and
    // its path crosses every row an even or odd number of times as its two
    // ends say: the ends alone give the same fill and the same outline on
    // the surface.
    int n = 0;
    // Inside points (side 0) are taken one at a time. A point beyond a side extends its run over
    // every following point beyond the same side.
    for (int i = 0; i < count;) {
        const int s = side(points_[static_cast<std::size_t>(i)]);
        int j = i + 1;
        if (s != 0)
            while (j < count && side(points_[static_cast<std::size_t>(j)]) == s) ++j;
        // A run of three or more keeps its first and last points: x = -50, -60, -70, -80 with a
        // one-pixel pen (m = 3) keeps -50 and -80. Runs of one or two are kept whole. Points are
        // written back in place, and n never passes i, so no point is overwritten before it is
        // read.
        if (j - i >= 3) {
            points_[static_cast<std::size_t>(n++)] = points_[static_cast<std::size_t>(i)];
            points_[static_cast<std::size_t>(n++)] = points_[static_cast<std::size_t>(j - 1)];
        } else {
            for (int k = i; k < j; ++k) points_[static_cast<std::size_t>(n++)] = points_[static_cast<std::size_t>(k)];
        }
        i = j;
    }
    count = n;
    return points_.data();
}

void TGdiMapCanvas::Polyline(const TMapPoint* points, int count) {
    if (count < 2) return;
    if (!direct_) {
        points_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) points_[static_cast<std::size_t>(i)] = {points[i].x, points[i].y};
        ::Polyline(dc_, points_.data(), count);
        return;
    }
    const POINT* p = ToPoints(points, count);
    if (count < 2) return;
    // Lines have no overlap test and batch up to 1024 at a time. A pending polygon batch goes
    // first, because a batch holds one kind of shape.
    if (batch_ == Batch::Polygons || batchCounts_.size() >= 1024) Flush();
    batch_ = Batch::Polylines;
    batchPoints_.insert(batchPoints_.end(), p, p + count);
    batchCounts_.push_back(count);
}

void TGdiMapCanvas::Flush() {
    // With nothing pending, nothing happens. A single shape goes by plain Polygon or Polyline.
    if (batch_ == Batch::None) return;
    const auto runs = static_cast<int>(batchCounts_.size());
    if (batch_ == Batch::Polygons) {
        if (runs == 1) ::Polygon(dc_, batchPoints_.data(), batchCounts_[0]);
        else ::PolyPolygon(dc_, batchPoints_.data(), batchCounts_.data(), runs);
    } else if (runs == 1) {
        ::Polyline(dc_, batchPoints_.data(), batchCounts_[0]);
    } else {
        // PolyPolyline takes DWORD counts, so the int counts are copied into a buffer reused from
        // flush to flush.
        std::vector<DWORD>& counts = polylineCounts_;
        counts.assign(batchCounts_.begin(), batchCounts_.end());
        ::PolyPolyline(dc_, batchPoints_.data(), counts.data(), static_cast<DWORD>(runs));
    }
    // The batch is emptied whichever kind was sent.
    batch_ = Batch::None;
    batchPoints_.clear();
    batchCounts_.clear();
    batchBoxes_.clear();
}

void TGdiMapCanvas::Rectangle(int left, int top, int right, int bottom) {
    Flush();
    // GDI draws the rectangle when the pixel path declines.
    if (!DirectRectangle(left, top, right, bottom)) ::Rectangle(dc_, left, top, right, bottom);
}

bool TGdiMapCanvas::DirectRectangle(int left, int top, int right, int bottom) {
    // The pixel path needs a DIB, a brush that is set, and a solid one-pixel copy pen.
    if (!dib_.bits || !pen_ || !brush_ || pen_->width > 1 || pen_->style != TPenStyle::Solid ||
        pen_->mode != TPenMode::Copy)
        return false;
    // Reversed corners are put in order first.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // GDI's outline runs on the box's first and last pixels (right and
    // bottom exclusive); thinner boxes are GDI's.
    if (right - left < 3 || bottom - top < 3) return false;
    // GDI's pending drawing must land before pixels are written.
    GdiFlush();
    const std::uint32_t pen = PixelOf(pen_->color);
    // A clear brush leaves the inside untouched.
    const bool filled = brush_->style == TBrushStyle::Solid;
    const std::uint32_t fill = PixelOf(brush_->color);
    // The loops are clipped to the surface, but the outline tests use the unclipped box, so a box
    // partly off the surface shows outline only where its edges fall on it. Left 10 and right 14
    // give outline at x 10 and 13 and fill at 11 and 12.
    const int x0 = std::max(left, 0), x1 = std::min(right - 1, dib_.width - 1);
    const int y0 = std::max(top, 0), y1 = std::min(bottom - 1, dib_.height - 1);
    for (int y = y0; y <= y1; ++y) {
        std::uint32_t* row = &dib_.At(0, y);
        const bool edge = y == top || y == bottom - 1;
        if (edge || filled) {
            for (int x = x0; x <= x1; ++x) {
                const bool outline = edge || x == left || x == right - 1;
                if (outline || filled) row[x] = (row[x] & 0xFF000000u) | (outline ? pen : fill);
            }
        } else {
            // On the inside rows of an unfilled box, only the two side pixels are written, each
            // checked against the surface width.
            if (left >= 0 && left < dib_.width) row[left] = (row[left] & 0xFF000000u) | pen;
            if (right - 1 >= 0 && right - 1 < dib_.width) row[right - 1] = (row[right - 1] & 0xFF000000u) | pen;
        }
    }
    return true;
}

void TGdiMapCanvas::Ellipse(int left, int top, int right, int bottom) {
    // Ellipses always go to GDI.
    Flush();
    ::Ellipse(dc_, left, top, right, bottom);
}

void TGdiMapCanvas::TextOut(int x, int y, const std::string& text) {
    Flush();
    // Text stands on the brush colour when the brush is solid.
    const bool opaque = brush_ && brush_->style == TBrushStyle::Solid;
    // GDI paints the text background only in opaque mode, which is set back to transparent
    // afterwards.
    if (opaque) {
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, static_cast<COLORREF>(brush_->color));
    }
    // The glyph cache draws only transparent text, and only when a font is set; when it declines,
    // the text goes to GDI.
    if (!opaque && dib_.bits && glyphs_ && font_) {
        GdiFlush();
        if (glyphs_->Draw(selectedFont_, dib_, x, y, text, static_cast<COLORREF>(font_->color))) return;
    }
    ::TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
    if (opaque) SetBkMode(dc_, TRANSPARENT);
}

TTextSize TGdiMapCanvas::TextExtent(const std::string& text) {
    // Widths are summed only for a font whose sums were confirmed: three characters 7 wide each
    // give 21, with the font's height. Empty text and unconfirmed fonts are measured by GDI.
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

void TGdiMapCanvas::Pixel(int x, int y, TMapColor color) {
    // Single pixels go to GDI.
    Flush();
    SetPixelV(dc_, x, y, static_cast<COLORREF>(color));
}

void TGdiMapCanvas::DrawIcon(TMapIconSet set, int index, int x, int y) {
    Flush();
    // The icon set draws into the DIB when it can; otherwise, or when there is no DIB, it draws
    // through GDI.
    if (dib_.bits) {
        GdiFlush();
        if (icons_.DrawInto(dib_, set, index, x, y)) return;
    }
    icons_.Draw(dc_, set, index, x, y);
}

void TGdiMapCanvas::FillBackground(HDC dc, int width, int height, TMapColor color) {
    // Uses no canvas state, so it can paint before any canvas exists.
    const winui::Brush brush(CreateSolidBrush(static_cast<COLORREF>(color)));
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, brush.Get());
}

}  // namespace orvalink
