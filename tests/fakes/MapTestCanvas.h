// A map canvas of our own for native tests and benchmarks: it rasterises
// every call into a 32-bit pixel array (polygons by the alternate rule,
// GDI's exclusive right and bottom edges, copy/mask/not-xor modes) and can
// record the calls, so a test checks both what was drawn and where. Text is
// measured by a fixed model of the font and drawn as blocks; icons as a
// marker square at their centre.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/MapCanvas.h"

namespace orvalink::test {

enum class TCanvasOp { Polygon, Polyline, Rectangle, Ellipse, Text, Pixel, Icon };

struct TCanvasRecord {
    TCanvasOp op;
    std::vector<TMapPoint> points;  // polygon and polyline corners; two corners of a box
    std::string text;
    TMapPen pen;
    TMapBrush brush;
    TMapFont font;
    TMapIconSet iconSet = TMapIconSet::Aircraft;
    int icon = 0;
};

class TMapTestCanvas : public IMapCanvas {
public:
    TMapTestCanvas(int width, int height, TMapColor background, bool record);

    void SetPen(const TMapPen& pen) override { pen_ = pen; }
    void SetBrush(const TMapBrush& brush) override { brush_ = brush; }
    void SetFont(const TMapFont& font) override { font_ = font; }
    void Polygon(const TMapPoint* points, int count) override;
    void Polyline(const TMapPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    TTextSize TextExtent(const std::string& text) override;
    void Pixel(int x, int y, TMapColor color) override;
    void DrawIcon(TMapIconSet set, int index, int x, int y) override;

    // The text size model: a fixed advance per character and a line height
    // from the point size.
    static TTextSize MeasureText(const TMapFont& font, std::size_t length);

    TMapColor At(int x, int y) const;
    void Clear(TMapColor background);
    const std::vector<TCanvasRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Plot(int x, int y, TMapColor color, TPenMode mode);
    void Span(int y, int x1, int x2, TMapColor color, TPenMode mode);  // x1..x2 inclusive, clipped
    void Line(TMapPoint a, TMapPoint b);
    void FillPolygon(const TMapPoint* points, int count);
    void Record(TCanvasOp op, std::vector<TMapPoint> points, std::string text = {}, TMapIconSet set = {}, int icon = 0);

    int width_, height_;
    bool record_;
    std::vector<TMapColor> pixels_;
    std::vector<TCanvasRecord> records_;
    TMapPen pen_;
    TMapBrush brush_;
    TMapFont font_;
    struct Edge {
        int first, last;  // rows
        double x, slope;  // crossing at the current row, change per row
    };
    std::vector<Edge> edges_;
    std::vector<double> crossings_;
};

}  // namespace orvalink::test
