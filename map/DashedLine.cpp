#include "map/DashedLine.h"

#include <cmath>

#include "base/TextUtils.h"

namespace orvalink {

double PlaneDistance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

std::vector<TDash> DashedLineDashes(int x1, int y1, int x2, int y2, double piece)
{
    std::vector<TDash> dashes;
    if (!(piece >= 1.0))
        return dashes;  // a piece under a pixel would never move the pen
    double cx = x1, cy = y1;
    double d = PlaneDistance(cx, cy, x2, y2);
    // Each round trip moves the pen about two pieces; the cap only guards
    // against rounding that would stall it.
    std::size_t guard = static_cast<std::size_t>(d / piece) + 4;
    auto step = [&](double& px, double& py) {
        double dist = PlaneDistance(px, py, x2, y2);
        if (dist <= 0)
            return;
        px = static_cast<double>(RoundToInt(px + (x2 - px) * piece / dist));
        py = static_cast<double>(RoundToInt(py + (y2 - py) * piece / dist));
    };
    while (piece < d && guard-- > 0) {
        double ex = cx, ey = cy;
        step(ex, ey);
        dashes.push_back(TDash{static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(ex), static_cast<int>(ey)});
        cx = ex;
        cy = ey;
        step(cx, cy);
        d = PlaneDistance(cx, cy, x2, y2);
    }
    return dashes;
}

}  // namespace orvalink
