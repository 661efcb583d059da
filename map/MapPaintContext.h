// What every layer painter of one paint shares: the scene, the surface, the
// grid, the projection and the world copies the view shows. Internal to the
// painters.
#pragma once

#include "map/MapPainter.h"

namespace orvalink {

struct TMapPainter::Context {
    const TMapScene& scene;
    const TNetworkData& data;
    IMapCanvas& canvas;
    TMapHitGrid& grid;
    TMapProjection proj;
    TWorldCopies copies;

    // The map font with a size change, style and colour.
    TMapFont Font(int sizeIncrease, bool bold, TMapColor color) const
    {
        TMapFont f = scene.display.font;
        f.size += sizeIncrease;
        f.bold = bold;
        f.color = color;
        return f;
    }
    TMapPoint Project(const TMapPoint& geo, int k) const
    {
        return proj.GeoToScreen(geo.x + TWorldCopies::Shift(k), geo.y);
    }
    // Whether a box of map points (shifted to copy k) can show in the view;
    // a pixel of slack for outlines.
    bool BoxVisible(const TMapRect& box, int k) const
    {
        const double slack = 2 * proj.scale;
        const double shift = static_cast<double>(TWorldCopies::Shift(k));
        return box.Right + shift >= proj.view.Left - slack && box.Left + shift <= proj.view.Right + slack &&
               box.Top >= proj.view.Bottom - slack && box.Bottom <= proj.view.Top + slack;
    }
    // Whether a w x h picture at (x, y) reaches the paint box.
    bool Reaches(int x, int y, int w, int h) const
    {
        return x + w >= 0 && y + h >= 0 && x <= proj.width && y <= proj.height;
    }
};

}  // namespace orvalink
