// The map canvas on a GDI device context: pens, brushes and fonts made once
// per paint for each distinct setting and kept until the canvas ends, the
// copy, mask and not-xor raster modes, and the map's own pictures. The
// device context gets its original objects back when the canvas ends.
//
// On a memory device context over a 32-bit DIB section the calls a map
// makes by the thousand (labels, airport squares, pictures) write the
// pixels themselves, with the same result as GDI: under Wine a GDI call
// costs microseconds around the few pixels it sets. Outlines and fills stay
// GDI's, with runs of points on one pixel given once.
#pragma once

#include <windows.h>
// The canvas's TextOut is ours, not the Win32 macro.
#undef TextOut

#include <optional>
#include <string>
#include <vector>

#include "map/MapCanvas.h"
#include "map/win32/GlyphCache.h"
#include "map/win32/MapIcons.h"
#include "winui/Gdi.h"

namespace orvalink {

class TGdiMapCanvas : public IMapCanvas {
public:
    // glyphs (kept from paint to paint) draws text into a DIB section;
    // direct false sends every call to GDI as it comes, nothing batched.
    TGdiMapCanvas(HDC dc, const TMapIcons& icons, TGlyphCache* glyphs = nullptr, bool direct = true);
    ~TGdiMapCanvas() override;
    TGdiMapCanvas(const TGdiMapCanvas&) = delete;
    TGdiMapCanvas& operator=(const TGdiMapCanvas&) = delete;

    void SetPen(const TMapPen& pen) override;
    void SetBrush(const TMapBrush& brush) override;
    void SetFont(const TMapFont& font) override;
    void Polygon(const TMapPoint* points, int count) override;
    void Polyline(const TMapPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    TTextSize TextExtent(const std::string& text) override;
    void Pixel(int x, int y, TMapColor color) override;
    void DrawIcon(TMapIconSet set, int index, int x, int y) override;

    // Fills the whole w x h area in a colour (the map's sea).
    static void FillBackground(HDC dc, int width, int height, TMapColor color);

private:
    // The points for GDI, runs on one pixel given once when the pen is one
    // pixel wide (GDI draws nothing for a step of none); count is updated.
    const POINT* ToPoints(const TMapPoint* points, int& count);
    // A polygon whose edges run across the surface so often that GDI would
    // take seconds to fill it is filled here and only outlined by GDI; false
    // for any other.
    bool TangledFill(const POINT* points, int count);
    // Of the points from ToPoints, each run of three or more beyond one
    // side of the surface given by its ends only; count is updated.
    const POINT* DropHiddenRuns(int& count);
    // A rectangle of the one-pixel copy pen written into the DIB; false
    // when it is GDI's to draw.
    bool DirectRectangle(int left, int top, int right, int bottom);
    // Outlines and fills wait to go to GDI together, one call for a run of
    // them in the same pen and brush: lines always, polygons while no two
    // of them share a pixel (one fill by the alternate rule would cancel
    // where they overlap). Anything else drawn, or a new pen or brush,
    // sends them first.
    void Flush();

    template <class Key, class Handle>
    struct Made {
        Key key;
        winui::GdiObject<Handle> object;
    };
    struct FontKey {
        std::string name;
        int size;
        bool bold;
        friend bool operator==(const FontKey&, const FontKey&) = default;
    };
    // A font's advance widths for every byte and its height, read once: a
    // label's size is then a sum instead of a call into GDI per label.
    struct FontMetrics {
        int widths[256] = {};
        int height = 0;
        bool read = false;   // tried already
        bool valid = false;  // the sums match GDI's own measure
    };
    // Index in fontMetrics_ of the font just selected, its metrics read.
    std::size_t MetricsOfSelectedFont(const FontKey& key);

    HDC dc_;
    const TMapIcons& icons_;
    TGlyphCache* glyphs_;
    bool direct_;           // off: every call goes to GDI as it comes
    winui::DibPixels dib_;  // bits set when the direct paths are on
    HFONT selectedFont_ = nullptr;
    int pixelsPerInch_;
    // Made before the selections below, so that these go after the device
    // context has its own objects back.
    std::vector<Made<TMapPen, HPEN>> pens_;
    std::vector<Made<TMapColor, HBRUSH>> brushes_;
    std::vector<Made<FontKey, HFONT>> fonts_;
    std::vector<FontMetrics> fontMetrics_;  // parallel to fonts_
    std::optional<std::size_t> metrics_;    // of the selected font
    winui::Selection penScope_, brushScope_, fontScope_;
    std::optional<TMapPen> pen_;
    std::optional<TMapBrush> brush_;
    std::optional<TMapFont> font_;
    std::vector<POINT> points_;
    enum class Batch { None, Polygons, Polylines };
    Batch batch_ = Batch::None;
    std::vector<POINT> batchPoints_;
    std::vector<int> batchCounts_;
    std::vector<RECT> batchBoxes_;  // of the polygons, pen included
    std::vector<DWORD> polylineCounts_;
};

}  // namespace orvalink
