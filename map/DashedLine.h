// Dashed lines drawn as solid dashes: the map draws its dashed boundaries
// and routes this way, so the pattern is the same on every device.
#pragma once

#include <vector>

namespace orvalink {

double PlaneDistance(double x1, double y1, double x2, double y2);

// The dashes of a dashed line from (x1, y1) to (x2, y2): alternately `piece`
// pixels drawn and `piece` pixels skipped, each end rounded to whole pixels;
// the last part shorter than a piece is not drawn. The caller draws each
// dash with a solid pen.
struct TDash {
    int x1, y1, x2, y2;
};
std::vector<TDash> DashedLineDashes(int x1, int y1, int x2, int y2, double piece);

}  // namespace orvalink
