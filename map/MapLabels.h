// Label placement: a text goes to the first of up to nine places around its
// point (centred, below, above, left, right, then the four corners) where no
// positive code of the hit grid lies inside its box, or to the first place
// tried when all are taken; then its free cells get the label's code, so the
// grid doubles as the collision map.
#pragma once

#include <cstdint>
#include <string>

#include "map/MapCanvas.h"
#include "map/MapHitGrid.h"

namespace orvalink {

struct TLabelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int candidate = 0;  // the place used
};

// Top-left corner of candidate 0-8 for a text of the size at (x, y), e =
// round(distance / 2).
TMapPoint LabelCandidate(int candidate, int x, int y, TTextSize size, int distance);

// Places and draws the text with the canvas's current font, colour and
// brush, trying candidates first..last.
TLabelBox DrawMapLabel(IMapCanvas& canvas, TMapHitGrid& grid, int x, int y, const std::string& text, int first,
                       int last, std::int32_t code, int distance);

}  // namespace orvalink
