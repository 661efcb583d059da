// What the map tells about the place under the mouse: the position read-out
// of the status bar and the hint of the object the hit grid names there
// (an aircraft, a controller, a sector, a weather station, an airport's
// ground counts, an airport, a FIR code). Lines of a hint are separated by
// "\r"; the window turns them into its own line breaks.
#pragma once

#include <string>

#include "map/MapHitGrid.h"
#include "map/MapPainter.h"
#include "map/MapView.h"

namespace orvalink {

// " " + latitude + "   " + longitude of a map point: "N48 51.4", "W003 02.0".
// The latitude only strictly between -89.999 and 90.001 degrees; the
// longitude brought into -180..180. Tenths that round up to 10 carry into
// the minutes, and 60 minutes into the degrees.
std::string MapPositionText(const TMapPoint& geo);
// One coordinate: hemisphere letter, degrees of `degreeDigits` digits, minutes
// and tenths.
std::string MapCoordinateText(double degrees, char positive, char negative, int degreeDigits);

// One controller's lines, appended to a hint. With the position line:
// callsign, then position text and type, then name/level and times; without
// it two line breaks, callsign and type, then name/level and times.
void BuildAtcHint(std::string& hint, bool withPositionLine, int row, const TMapScene& scene);

// The hint of an object read from the grid, from the tables on show; empty
// for an object the tables no longer hold.
std::string BuildMapHint(const TMapObject& object, const TMapScene& scene);

// Whether a controller row is shown under the bookings view's dates (always
// outside booking mode).
bool AtcRowShown(const TMapScene& scene, int row);

}  // namespace orvalink
