// The map's own cursors ("ZOOMIN", "ZOOMOUT", "HANDFLAT"), made once at
// start-up from drawings in code, like the map's pictures; the standard
// cursors (help, hand point, cross, size-all) come from the system.
#pragma once

#include <windows.h>

#include "map/MapInteraction.h"

namespace orvalink {

class TMapCursors {
public:
    TMapCursors() = default;
    TMapCursors(const TMapCursors&) = delete;
    TMapCursors& operator=(const TMapCursors&) = delete;
    ~TMapCursors();

    // Makes the three cursors; false when the system refused one (the arrow
    // stands in for it).
    bool Create();
    // The cursor that shows a map cursor kind.
    HCURSOR Get(TMapCursor cursor) const;

private:
    HCURSOR zoomIn_ = nullptr, zoomOut_ = nullptr, handFlat_ = nullptr;
};

}  // namespace orvalink
