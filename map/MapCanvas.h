// The drawing surface the map painters use: the few operations of a GDI
// device context they need, with GDI's meaning (rectangles and ellipses
// exclude their right and bottom edges; polygons fill by alternate rule and
// are outlined in the pen; text is drawn on the brush colour when the brush
// is solid, transparently when it is clear). The Windows map page implements
// it on the paint box's device context; tests and benchmarks have their own.
#pragma once

#include <string>

#include "map/MapSettings.h"
#include "map/MapView.h"

namespace orvalink {

enum class TPenStyle { Solid, Dash, Dot, DashDotDot };
// Copy draws the pen colour; Mask ANDs it (and a fill) into what is below;
// NotXor inverts the XOR of both.
enum class TPenMode { Copy, Mask, NotXor };
enum class TBrushStyle { Solid, Clear };

struct TMapPen {
    TMapColor color = 0;
    int width = 1;
    TPenStyle style = TPenStyle::Solid;
    TPenMode mode = TPenMode::Copy;
    friend bool operator==(const TMapPen&, const TMapPen&) = default;
};

struct TMapBrush {
    TMapColor color = MapColors::White;
    TBrushStyle style = TBrushStyle::Solid;
    friend bool operator==(const TMapBrush&, const TMapBrush&) = default;
};

struct TTextSize {
    int width = 0;
    int height = 0;
};

// The pictures the map draws from image lists; the window holds the bitmaps.
enum class TMapIconSet {
    Aircraft,  // 36 images of 20 x 20, image k heading k x 10 degrees
    GroundCount,  // 25 x 10: 1 departures, 2 arrivals
    Toolbar,   // 12 tower, 13 ground
    Weather    // the METAR window's icons, 16 wide
};

class IMapCanvas {
public:
    virtual ~IMapCanvas() = default;
    virtual void SetPen(const TMapPen& pen) = 0;
    virtual void SetBrush(const TMapBrush& brush) = 0;
    virtual void SetFont(const TMapFont& font) = 0;
    // Filled and outlined; closes itself.
    virtual void Polygon(const TMapPoint* points, int count) = 0;
    // Open line through the points, in the pen.
    virtual void Polyline(const TMapPoint* points, int count) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual TTextSize TextExtent(const std::string& text) = 0;
    virtual void Pixel(int x, int y, TMapColor color) = 0;
    // Image `index` of the set with its top-left corner at (x, y).
    virtual void DrawIcon(TMapIconSet set, int index, int x, int y) = 0;
};

}  // namespace orvalink
