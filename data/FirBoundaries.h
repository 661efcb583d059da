// The FIR boundary file "fir.dat": polygons of FIRs, ARTCCs and UIR sectors,
// each a header line
//   code,points,minLat,minLon,maxLat,maxLon,flags,labelLat,labelLon
// followed by exactly `points` lines "lat,lon" (decimal degrees). The file is
// checked while it is read, so the parsed boundaries are always well-formed:
// a line that breaks the layout is logged and ends the read; a boundary
// whose lines are whole but which cannot be a FIR (a position outside
// +-90/+-180 degrees, more than kMaxFirBoundaryPoints points) is logged and
// left out, and the read goes on after it. A file without any boundary
// (an empty one) is damaged too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvalink {

struct TFirPoint {
    std::int32_t lat;  // degrees x 10000, rounded
    std::int32_t lon;
};

struct TFirBoundary {
    std::string code;
    int headerLine = 0;           // 0-based index of the header in FirBoundaryList
    double minLat = 0, minLon = 0, maxLat = 0, maxLon = 0;  // degrees
    std::string flags;            // at least 7 characters
    double labelLat = 0, labelLon = 0;
    std::vector<TFirPoint> points;     // x 10000, for the position lookup
    std::vector<double> latitudes;     // the points in degrees, as read
    std::vector<double> longitudes;
};

// The most points one boundary may have (what the position lookup was
// made for).
inline constexpr std::size_t kMaxFirBoundaryPoints = 7500;

// The lines of the file in file order (up to the last good boundary), and the
// boundaries parsed from them.
extern std::vector<std::string> FirBoundaryList;
extern std::vector<TFirBoundary> FirBoundaries;

enum class FirReadResult { Ok, NotFound, FormatError };
// Reads path into FirBoundaryList and FirBoundaries (replacing them). The
// faults are described in *error (for each the bad line and a message, an
// empty line between) and appended to "orvalink.err" in the file's folder.
// NotFound leaves the lists untouched.
FirReadResult ReadFirBoundaries(const std::string& path, std::string* error = nullptr);
// The same on the file's bytes (no log written).
FirReadResult ParseFirBoundaries(std::string_view bytes, std::vector<std::string>& lines,
                                 std::vector<TFirBoundary>& boundaries, std::string* error = nullptr);
void ClearFirBoundaries();

// Code of the first boundary in file order that contains the position
// (degrees x 10000); "" when none. Refines the grid index where it looks
// (one thread at a time).
std::string FirAtPosition(std::int32_t lat, std::int32_t lon);
// The literal scan over every boundary (the grid index is proven against it).
std::string FirAtPositionLinear(std::int32_t lat, std::int32_t lon);
// Rebuilds the grid index now (ReadFirBoundaries does it; FirAtPosition does
// it when FirBoundaries changed since).
void RebuildFirIndex();

// Even-odd test of the point (x, y) against the polygon; each point is
// (x = lat, y = lon).
bool PointInPolygon(const TFirPoint* points, int count, std::int64_t x, std::int64_t y);

}  // namespace orvalink
