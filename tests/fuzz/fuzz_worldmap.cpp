// World map file reader, then a paint of what it read (world view and a view
// across the date line) on a canvas that only checks the coordinates it gets.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "map/MapPainter.h"
#include "map/WorldMap.h"

namespace {

using namespace orvalink;

// Draws nothing; only Polygon and Polyline pass their points to Check, and every other call is
// ignored. TextExtent reports 5 pixels per character and 12 pixels height, so the painter can lay
// out text without a real font.
class CheckingCanvas : public IMapCanvas {
public:
    void SetPen(const TMapPen&) override {}
    void SetBrush(const TMapBrush&) override {}
    void SetFont(const TMapFont&) override {}
    void Polygon(const TMapPoint* points, int count) override { Check(points, count); }
    void Polyline(const TMapPoint* points, int count) override { Check(points, count); }
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void TextOut(int, int, const std::string&) override {}
    TTextSize TextExtent(const std::string& text) override { return {static_cast<int>(text.size()) * 5, 12}; }
    void Pixel(int, int, TMapColor) override {}
    void DrawIcon(TMapIconSet, int, int, int) override {}

private:
    // Projected points stay within twice the screen width.
    static void Check(const TMapPoint* points, int count)
    {
        // A coordinate of 2049 or -2049 on either axis traps, whatever the other axis holds.
        for (int i = 0; i < count; ++i)
            if (std::abs(points[i].x) > 2048 || std::abs(points[i].y) > 2048) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    TWorldMap world;
    // Only maps the reader reports as Ok are checked and painted.
    if (ParseWorldMap(bytes, world) != WorldMapReadResult::Ok) return 0;
    for (const TWorldPolygon& p : world.polygons)
        if (p.count == 0 || p.first + static_cast<std::size_t>(p.count) > world.points.size()) __builtin_trap();
    // The network data and work lists stay empty, so the read world map is what gets drawn.
    TNetworkData network;
    TWorkLists lists;
    TMapScene scene;
    scene.data = &network;
    scene.lists = &lists;
    scene.world = &world;
    TMapViewState view;
    TMapViewHistory history;
    TMapHitGrid grid;
    // The hit grid has the same 64 by 48 size that Paint is given.
    grid.Allocate(64, 48);
    TMapPainter painter;
    CheckingCanvas canvas;
    // The same painter, view state and grid are reused for both rectangles, so the second paint
    // also starts from whatever the first left behind.
    for (const TMapRect& r : {WorldMapRect, TMapRect{170000, 10000, 200000, -10000}}) {
        view.SetView(r);
        painter.Paint(scene, view, history, canvas, grid, 64, 48);
    }
    return 0;
}
