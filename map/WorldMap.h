// The world map file "Worldmap.dat": 8-byte records of two signed 32-bit
// little-endian numbers, longitude and latitude in millionths of a degree. A
// separator record (longitude -1; latitude 1 for land, anything else for
// water) opens a polygon and the point records after it are its corners; a
// polygon is complete at the next separator, so points after the last one
// are not drawn. Read whole at start-up into polygons in the map unit, each
// with its bounding box so that painting can skip what a view cannot show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "map/MapView.h"

namespace orvalink {

struct TWorldPolygon {
    bool land = true;
    std::uint32_t first = 0;  // index of its first point in TWorldMap::points
    std::uint32_t count = 0;
    TMapRect box;             // of its points, map unit
};

// The most corners one polygon may have.
inline constexpr std::uint32_t kMaxWorldPolygonPoints = 8501;

// A polygon the reader left out: the record of its separator and why.
struct TWorldMapFault {
    std::size_t record = 0;  // 0-based
    std::string message;
};

struct TWorldMap {
    std::size_t recordCount = 0;         // whole records in the file
    std::vector<TMapPoint> points;       // x = longitude, y = latitude, map unit
    std::vector<TWorldPolygon> polygons; // complete polygons with points, in file order
    std::vector<TWorldMapFault> faults;  // polygons left out
    void Clear() { *this = TWorldMap(); }
};

enum class WorldMapReadResult { Ok, NotFound, EmptyOrCorrupted };

// Messages of a failed load, as shown (warning box); either disables the map.
extern const char* const kWorldMapNotFoundMessage;
extern const char* const kWorldMapCorruptedMessage;

// The file's bytes into polygons. Fewer than two whole records is
// EmptyOrCorrupted; a trailing partial record is ignored, as are points
// before the first separator and after the last one. A polygon with a point
// outside +-180/+-90 degrees or more than kMaxWorldPolygonPoints points is
// left out and listed in faults; the rest loads.
WorldMapReadResult ParseWorldMap(std::string_view bytes, TWorldMap& map);
// Reads the file at path; map is replaced only on Ok. Polygons left out are
// appended to "orvalink.err" in the file's folder.
WorldMapReadResult ReadWorldMap(const std::string& path, TWorldMap& map);

}  // namespace orvalink
