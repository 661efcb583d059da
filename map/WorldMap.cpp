#include "map/WorldMap.h"

#include <algorithm>
#include <cstdint>

#include "data/AuxiliaryUnit.h"
#include "base/TextUtils.h"

namespace orvalink {

const char* const kWorldMapNotFoundMessage = "Worldmap.dat file not found\rMap display will be disabled";
const char* const kWorldMapCorruptedMessage = "Worldmap.dat file empty or corrupted\rMap display will be disabled";

namespace {

constexpr std::size_t kRecordSize = 8;
// Longitudes run to +-180 degrees, latitudes to +-90, in millionths.
constexpr std::int32_t kWorldLimit = 180000000;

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
    std::size_t opened = 0;          // record of its separator
    std::uint64_t corners = 0;       // point records read for it
    std::size_t offWorld = SIZE_MAX; // its first record off the world
    auto close = [&]() {
        if (!open) return;
        std::string fault;
        if (corners > kMaxWorldPolygonPoints)
            fault = "*  polygon of " + std::to_string(corners) + " points left out (at most " +
                    std::to_string(kMaxWorldPolygonPoints) + ")";
        else if (offWorld != SIZE_MAX)
            fault = "*  polygon left out: record " + std::to_string(offWorld + 1) + " lies outside the world";
        if (!fault.empty()) {
            staged.faults.push_back({opened, std::move(fault)});
            staged.points.resize(current.first);
            return;
        }
        current.count = static_cast<std::uint32_t>(staged.points.size()) - current.first;
        if (current.count > 0) staged.polygons.push_back(current);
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
            opened = i;
            corners = 0;
            offWorld = SIZE_MAX;
            continue;
        }
        ++corners;
        if (lon < -kWorldLimit || lon > kWorldLimit || lat < -kWorldLimit / 2 || lat > kWorldLimit / 2) {
            if (offWorld == SIZE_MAX) offWorld = i;
        }
        // A polygon already refused keeps no points.
        if (offWorld != SIZE_MAX || corners > kMaxWorldPolygonPoints) continue;
        const TMapPoint p{ToMapUnit(lon), ToMapUnit(lat)};
        staged.points.push_back(p);
        TMapRect& b = current.box;
        b.Left = std::min(b.Left, p.x);
        b.Right = std::max(b.Right, p.x);
        b.Top = std::max(b.Top, p.y);
        b.Bottom = std::min(b.Bottom, p.y);
    }
    // The open polygon has no closing separator: its points are not drawn.
    // A file cut inside a polygon (points, or part of a record, after its
    // separator) has lost it: that is logged as the other left-out ones.
    if (open && (corners > 0 || bytes.size() % kRecordSize != 0))
        staged.faults.push_back({opened, "*  polygon left out: the file ends before its closing separator"});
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
    const WorldMapReadResult result = ParseWorldMap(bytes, map);
    if (result == WorldMapReadResult::Ok && !map.faults.empty()) {
        // Logged as the other reference files are: the record, the message,
        // an empty line.
        std::string log;
        const std::string logPath = ExtractFilePath(path) + "orvalink.err";
        ReadWholeFile(logPath, log);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        for (const TWorldMapFault& fault : map.faults) {
            const unsigned char* record = data + fault.record * kRecordSize;
            log += "Worldmap.dat record " + std::to_string(fault.record + 1) + ": " +
                   std::to_string(ReadInt32(record)) + "," + std::to_string(ReadInt32(record + 4)) + "\r\n" +
                   fault.message + "\r\n\r\n";
        }
        WriteWholeFile(logPath, log);
    }
    return result;
}

}  // namespace orvalink
