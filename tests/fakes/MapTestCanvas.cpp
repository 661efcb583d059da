/*
 * Rasterises map drawing calls into a row-major vector of width × height colours and, when
 * recording is on, appends each call with the pen, brush and font current at that moment. Drawing
 * ends in Span or Plot, which clip to the surface and apply the copy, mask or not-xor mode. Line
 * walks Bresenham steps, and FillPolygon scans rows with an active edge list. Rectangle, Ellipse,
 * TextOut and DrawIcon are built from spans and plots. Pen, brush and font are state set
 * beforehand through SetPen, SetBrush and SetFont, so each call uses whatever was set last.
 */
#include "tests/fakes/MapTestCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvalink::test {

namespace {
// Coordinates far outside the surface are bounded before any loop runs.
constexpr int kFar = 1 << 20;
// Clamping to ±2^20 keeps sums such as x + width and the Bresenham error far from int overflow for
// points far off the surface.
int Bound(int v) { return std::clamp(v, -kFar, kFar); }
}  // namespace

// Negative sizes become 0, which gives an empty pixel vector; the product is taken in size_t so
// large dimensions cannot overflow int.
TMapTestCanvas::TMapTestCanvas(int width, int height, TMapColor background, bool record)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), record_(record),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background)
{
}

// Recolours every pixel and leaves the recorded calls as they are; ClearRecords resets those.
void TMapTestCanvas::Clear(TMapColor background) { std::fill(pixels_.begin(), pixels_.end(), background); }

TMapColor TMapTestCanvas::At(int x, int y) const
{
    // A point outside the surface reads as 0xFFFFFFFF instead of indexing past the vector, so
    // tests can probe beyond the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

// The record holds copies of the current pen, brush and font, so it shows the state at the time of
// the call and not any later changes.
void TMapTestCanvas::Record(TCanvasOp op, std::vector<TMapPoint> points, std::string text, TMapIconSet set, int icon)
{
    if (!record_) return;
    records_.push_back({op, std::move(points), std::move(text), pen_, brush_, font_, set, icon});
}

void TMapTestCanvas::Plot(int x, int y, TMapColor color, TPenMode mode)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    TMapColor& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    switch (mode) {
    case TPenMode::Copy: p = color; break;
    case TPenMode::Mask: p &= color; break;
    // Not-xor inverts old xor new and keeps the low 24 bits, so the top byte ends up 0. For
    // example, with both values 0x000000FF, ~0 & 0x00FFFFFF gives 0x00FFFFFF.
    case TPenMode::NotXor: p = ~(p ^ color) & 0x00FFFFFFu; break;
    }
}

void TMapTestCanvas::Span(int y, int x1, int x2, TMapColor color, TPenMode mode)
{
    // Rows off the surface are dropped. x1 and x2 are clipped to 0..width-1, and an empty or
    // inverted range draws nothing.
    if (y < 0 || y >= height_) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_ - 1);
    // Copy is a plain fill of the row; mask and not-xor need each old pixel, so they go through
    // Plot.
    if (mode == TPenMode::Copy && x1 <= x2) {
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + x1, row + x2 + 1, color);
        return;
    }
    for (int x = x1; x <= x2; ++x) Plot(x, y, color, mode);
}

void TMapTestCanvas::Line(TMapPoint a, TMapPoint b)
{
    // Bresenham, the end point excluded as GDI does; long lines are walked
    // only across the surface.
    int x0 = Bound(a.x), y0 = Bound(a.y);
    const int x1 = Bound(b.x), y1 = Bound(b.y);
    // dy is kept negative, which is the all-quadrant form: each step moves in x when 2·err ≥ dy
    // and in y when 2·err ≤ dx.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // A segment with both ends beyond the same edge cannot touch the surface and is skipped whole;
    // other segments are walked with Plot clipping each point.
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= width_ && x1 >= width_) || (y0 >= height_ && y1 >= height_))
        return;
    long long err = static_cast<long long>(dx) + dy;
    // The loop stops on reaching b without plotting it, so a == b plots nothing. For example,
    // (0,0) to (3,1) starts at err 2 and plots (0,0), (1,0) and (2,1).
    while (x0 != x1 || y0 != y1) {
        Plot(x0, y0, pen_.color, pen_.mode);
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void TMapTestCanvas::Polygon(const TMapPoint* points, int count)
{
    // A non-positive count records nothing. With one point the outline is Line(p, p), which plots
    // nothing; with two points it draws both directions of the segment.
    if (count <= 0) return;
    Record(TCanvasOp::Polygon, std::vector<TMapPoint>(points, points + count));
    // The fill comes first so the outline is drawn over it, including the closing edge from the
    // last point back to the first.
    if (brush_.style == TBrushStyle::Solid && count >= 3) FillPolygon(points, count);
    for (int i = 0; i < count; ++i) Line(points[i], points[(i + 1) % count]);
}

void TMapTestCanvas::FillPolygon(const TMapPoint* points, int count)
{
    // Edges sorted by their first row, an active list per row: pixel centres
    // between alternate crossings are inside.
    edges_.clear();
    // j trails i around the ring, so the closing edge from last to first is included; horizontal
    // edges give no crossings and are skipped.
    for (int i = 0, j = count - 1; i < count; j = i++) {
        TMapPoint a = points[j], b = points[i];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        const double slope = static_cast<double>(b.x - a.x) / (b.y - a.y);
        // Rows whose centre y + 0.5 lies in [a.y, b.y).
        const int first = std::max(a.y, 0), last = std::min(b.y - 1, height_ - 1);
        if (first > last) continue;
        // x starts at the edge's crossing with row first's centre. For example, a (0,0) and b
        // (4,4) with first 0 give x = 0.5.
        edges_.push_back({first, last, a.x + (first + 0.5 - a.y) * slope, slope});
    }
    // Sorting by first row lets the scan add edges with a single forward index.
    std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.first < r.first; });
    // active holds pointers into edges_, which stay valid because edges_ is not resized during the
    // scan.
    std::vector<Edge*> active;
    std::size_t next = 0;
    // The scan starts at the topmost clipped edge row and ends when every edge has been added and
    // retired, or at the bottom of the surface.
    for (int y = edges_.empty() ? 0 : edges_.front().first; y < height_ && (next < edges_.size() || !active.empty()); ++y) {
        while (next < edges_.size() && edges_[next].first == y) active.push_back(&edges_[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->last < y; }),
                     active.end());
        crossings_.clear();
        for (Edge* e : active) {
            crossings_.push_back(e->x);
            e->x += e->slope;
        }
        std::sort(crossings_.begin(), crossings_.end());
        // Sorted crossings are paired in turn, which is the alternate rule; an odd leftover
        // crossing fills nothing.
        for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
            // Pixel x is inside when its centre x + 0.5 lies in [left, right), so the first pixel
            // is ceil(left - 0.5) and the last is ceil(right - 0.5) - 1. For example, crossings
            // 0.5 and 3.5 fill columns 0..2. The clamp keeps the int cast in range, and the fill
            // uses the pen's mode.
            const double from = std::clamp(std::ceil(crossings_[k] - 0.5), -1.0, static_cast<double>(width_));
            const double to = std::clamp(std::ceil(crossings_[k + 1] - 0.5) - 1, -1.0, static_cast<double>(width_));
            Span(y, static_cast<int>(from), static_cast<int>(to), brush_.color, pen_.mode);
        }
        // With nothing active and edges still waiting, the scan jumps to the row before the next
        // edge's first row, and ++y lands on that row.
        if (active.empty() && next < edges_.size()) y = edges_[next].first - 1;
    }
}

void TMapTestCanvas::Polyline(const TMapPoint* points, int count)
{
    // Each segment omits its end point, so the final point is never plotted; a single point is
    // recorded but draws nothing.
    if (count <= 0) return;
    Record(TCanvasOp::Polyline, std::vector<TMapPoint>(points, points + count));
    for (int i = 0; i + 1 < count; ++i) Line(points[i], points[i + 1]);
}

void TMapTestCanvas::Rectangle(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive, so the box covers columns left..right-1 and rows
    // top..bottom-1. The record keeps the corners before they are bounded.
    Record(TCanvasOp::Rectangle, {{left, top}, {right, bottom}});
    left = Bound(left), top = Bound(top), right = Bound(right), bottom = Bound(bottom);
    if (brush_.style == TBrushStyle::Solid)
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) Span(y, left, right - 1, brush_.color, pen_.mode);
    Line({left, top}, {right - 1, top});
    Line({right - 1, top}, {right - 1, bottom - 1});
    Line({right - 1, bottom - 1}, {left, bottom - 1});
    Line({left, bottom - 1}, {left, top});
}

void TMapTestCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Record(TCanvasOp::Ellipse, {{left, top}, {right, bottom}});
    // For a box from 0 to 10, cx is 4.5 and rx is 5. The 0.5 floor on the radii keeps an empty box
    // from dividing by zero.
    const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
    const double rx = std::max((right - left) / 2.0, 0.5), ry = std::max((bottom - top) / 2.0, 0.5);
    const int y0 = std::max(Bound(top), 0), y1 = std::min(Bound(bottom), height_);
    for (int y = y0; y < y1; ++y) {
        const double t = (y - cy) / ry;
        if (t * t > 1) continue;
        const double half = rx * std::sqrt(1 - t * t);
        // For box 0,0,10,10 at row 4, t is -0.1 and half is about 4.975, giving from 0 and to 9.
        // The pen plots only these two end pixels and a solid brush fills strictly between them.
        const int from = static_cast<int>(std::ceil(cx - half)), to = static_cast<int>(std::floor(cx + half));
        if (brush_.style == TBrushStyle::Solid) Span(y, from + 1, to - 1, brush_.color, pen_.mode);
        Plot(from, y, pen_.color, pen_.mode);
        Plot(to, y, pen_.color, pen_.mode);
    }
}

TTextSize TMapTestCanvas::MeasureText(const TMapFont& font, std::size_t length)
{
    // A size below 1 counts as 1. For example, size 9 bold gives (18+2)/3 + 1 = 7 per character
    // and a height of 14.
    const int size = std::max(font.size, 1);
    const int advance = (2 * size + 2) / 3 + (font.bold ? 1 : 0);
    return {static_cast<int>(length) * advance, size + 5};
}

TTextSize TMapTestCanvas::TextExtent(const std::string& text) { return MeasureText(font_, text.size()); }

void TMapTestCanvas::TextOut(int x, int y, const std::string& text)
{
    Record(TCanvasOp::Text, {{x, y}}, text);
    const TTextSize size = TextExtent(text);
    x = Bound(x), y = Bound(y);
    // A solid brush paints the whole text box in copy mode, whatever the pen's mode.
    if (brush_.style == TBrushStyle::Solid)
        for (int row = y; row < y + size.height; ++row) Span(row, x, x + size.width - 1, brush_.color, TPenMode::Copy);
    // Empty text is still recorded, and its zero-width box paints nothing; returning here avoids
    // dividing by a zero length.
    if (text.empty()) return;
    const int advance = size.width / static_cast<int>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        const int left = x + static_cast<int>(i) * advance;
        // Each non-space character becomes a block in the font colour, inset one column on each
        // side and three rows at top and bottom; for example, advance 7 fills cell columns 1..5.
        for (int row = y + 3; row < y + size.height - 3; ++row)
            Span(row, left + 1, left + advance - 2, font_.color, TPenMode::Copy);
    }
}

void TMapTestCanvas::Pixel(int x, int y, TMapColor color)
{
    Record(TCanvasOp::Pixel, {{x, y}});
    // A pixel always uses copy mode, whatever the pen's mode.
    Plot(x, y, color, TPenMode::Copy);
}

void TMapTestCanvas::DrawIcon(TMapIconSet set, int index, int x, int y)
{
    Record(TCanvasOp::Icon, {{x, y}}, {}, set, index);
    // Icon boxes are 25×10 for GroundCount, 20×20 for Aircraft and 16×16 otherwise. Only a 5×5
    // square of colour 0 at the centre is drawn, and index does not change it; for example, an
    // Aircraft icon at (0,0) fills rows and columns 8..12.
    const int w = set == TMapIconSet::GroundCount ? 25 : set == TMapIconSet::Aircraft ? 20 : 16;
    const int h = set == TMapIconSet::GroundCount ? 10 : w;
    const int cx = Bound(x) + w / 2, cy = Bound(y) + h / 2;
    for (int row = cy - 2; row <= cy + 2; ++row) Span(row, cx - 2, cx + 2, 0, TPenMode::Copy);
}

}  // namespace orvalink::test
