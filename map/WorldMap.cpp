#include "map/WorldMap.h"

#include <algorithm>

#include "data/AuxiliaryUnit.h"
#include "base/TextUtils.h"

namespace orvalink {

const char* const kWorldMapNotFoundMessage = "Worldmap.dat file not found\rMap display will be disabled";
const char* const kWorldMapCorruptedMessage = "Worldmap.dat file empty or corrupted\rMap display will be disabled";

namespace {

constexpr std::size_t kRecordSize = 8;

std::int32_t ReadInt32(const unsigned char* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

// Millionths of a degree to the map unit, rounded half to even.
std::int32_t ToMapUnit(std::int32_t millionths)
{
    const std::int32_t q = millionths / 1000;
    const std::int32_t r = millionths % 1000;
    if (r > 500 || (r == 500 && (q & 1))) return q + 1;
    if (r < -500 || (r == -500 && (q & 1))) return q - 1;
    return q;
}

}  // namespace

WorldMapReadResult ParseWorldMap(std::string_view bytes, TWorldMap& map)
{
    TWorldMap staged;
    staged.recordCount = bytes.size() / kRecordSize;
    if (staged.recordCount < 2) return WorldMapReadResult::EmptyOrCorrupted;
    staged.points.reserve(staged.recordCount);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    bool open = false;  // a separator has opened a polygon
    TWorldPolygon current;
    auto close = [&]() {
        current.count = static_cast<std::uint32_t>(staged.points.size()) - current.first;
        if (open && current.count > 0) staged.polygons.push_back(current);
    };
    for (std::size_t i = 0; i < staged.recordCount; ++i) {
        const std::int32_t lon = ReadInt32(data + i * kRecordSize);
        const std::int32_t lat = ReadInt32(data + i * kRecordSize + 4);
        if (lon == -1) {
            close();
            // Points that no separator opened are dropped here.
            staged.points.resize(open ? staged.points.size() : 0);
            open = true;
            current = TWorldPolygon();
            current.land = lat == 1;
            current.first = static_cast<std::uint32_t>(staged.points.size());
            current.box = {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX};
            continue;
        }
        const TMapPoint p{ToMapUnit(lon), ToMapUnit(lat)};
        staged.points.push_back(p);
        TMapRect& b = current.box;
        b.Left = std::min(b.Left, p.x);
        b.Right = std::max(b.Right, p.x);
        b.Top = std::max(b.Top, p.y);
        b.Bottom = std::min(b.Bottom, p.y);
    }
    // The open polygon has no closing separator: its points are not drawn.
    if (open) staged.points.resize(current.first);
    else staged.points.clear();
    staged.points.shrink_to_fit();
    map = std::move(staged);
    return WorldMapReadResult::Ok;
}

WorldMapReadResult ReadWorldMap(const std::string& path, TWorldMap& map)
{
    std::string bytes;
    if (!FileExists(path) || !ReadWholeFile(path, bytes)) return WorldMapReadResult::NotFound;
    return ParseWorldMap(bytes, map);
}

}  // namespace orvalink
