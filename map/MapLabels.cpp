/*
 * Places a text label at the first of candidates first..last around its point whose box has no
 * positive hit-grid code inside, falling back to the first candidate when all are taken. It then
 * marks the label's free cells with its code, so later labels avoid it.
 */
#include "map/MapLabels.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace orvalink {

TMapPoint LabelCandidate(int candidate, int x, int y, TTextSize size, int distance)
{
    const int w = size.width, h = size.height;
    // For example, a 40×10 text at (100, 50) with distance 10 gives e = 5, and candidate 4 (right)
    // gives top-left (105, 45).
    const int e = RoundToInt(distance / 2.0);
    const int halfW = RoundToInt(w / 2.0), halfH = RoundToInt(h / 2.0);
    switch (candidate) {
    case 1: return {x - halfW, y + e};
    case 2: return {x - halfW, y - e - h};
    case 3: return {x - e - w, y - halfH};
    case 4: return {x + e, y - halfH};
    case 5: return {x + e, y - e - halfH};
    case 6: return {x - e - w, y - e - halfH};
    case 7: return {x + e, y + e - halfH};
    case 8: return {x - e - w, y + e - halfH};
    default: return {x - halfW, y - halfH};
    }
}

TLabelBox DrawMapLabel(IMapCanvas& canvas, TMapHitGrid& grid, int x, int y, const std::string& text, int first,
                       int last, std::int32_t code, int distance)
{
    // Out-of-range candidate numbers are clamped, and last is never below first, so at least one
    // place is always tried.
    first = std::clamp(first, 0, 8);
    last = std::clamp(last, first, 8);
    const TTextSize size = canvas.TextExtent(text);
    TLabelBox box{0, 0, size.width, size.height, first};
    // When every candidate is blocked, the label still goes to the first place tried, and
    // box.candidate reports that first one.
    TMapPoint corner = LabelCandidate(first, x, y, size, distance);
    for (int c = first; c <= last; ++c) {
        const TMapPoint p = LabelCandidate(c, x, y, size, distance);
        if (!grid.InteriorBlocked(p.x, p.y, p.x + size.width, p.y + size.height)) {
            corner = p;
            box.candidate = c;
            break;
        }
    }
    box.left = corner.x;
    box.top = corner.y;
    canvas.TextOut(corner.x, corner.y, text);
    // Only free cells take the code, so overlapping labels keep the cells already claimed by
    // earlier ones.
    grid.FillFree(corner.x, corner.y, corner.x + size.width, corner.y + size.height, code);
    return box;
}

}  // namespace orvalink
