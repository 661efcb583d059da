#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "map/WorldMap.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

std::string Records(const std::vector<std::pair<std::int32_t, std::int32_t>>& records)
{
    std::string bytes;
    for (const auto& [lon, lat] : records) {
        for (std::int32_t v : {lon, lat})
            for (int b = 0; b < 4; ++b) bytes += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xFF);
    }
    return bytes;
}

TEST(WorldMapTest, PolygonsBetweenSeparatorsInTheMapUnit)
{
    // Land triangle, a lake, then points after the last separator.
    const std::string bytes = Records({{-1, 1},
                                       {1000500, 2001500},  // ties round to even: 1000, 2002
                                       {-1500, -2500},      // -2, -2
                                       {3000000, 0},
                                       {-1, 0},
                                       {10000, 10000},
                                       {20000, 10000},
                                       {-1, 1},
                                       {5, 5}});
    TWorldMap map;
    ASSERT_EQ(ParseWorldMap(bytes, map), WorldMapReadResult::Ok);
    EXPECT_EQ(map.recordCount, 9u);
    ASSERT_EQ(map.polygons.size(), 2u);
    EXPECT_TRUE(map.polygons[0].land);
    EXPECT_EQ(map.polygons[0].count, 3u);
    EXPECT_EQ(map.points[0], (TMapPoint{1000, 2002}));
    EXPECT_EQ(map.points[1], (TMapPoint{-2, -2}));
    EXPECT_EQ(map.polygons[0].box, (TMapRect{-2, 2002, 3000, -2}));
    EXPECT_FALSE(map.polygons[1].land);
    EXPECT_EQ(map.polygons[1].first, 3u);
    EXPECT_EQ(map.points.size(), 5u);  // the unclosed tail is not kept
}

TEST(WorldMapTest, DamagedFiles)
{
    TWorldMap map;
    map.recordCount = 77;
    EXPECT_EQ(ParseWorldMap("", map), WorldMapReadResult::EmptyOrCorrupted);
    EXPECT_EQ(ParseWorldMap(Records({{-1, 1}}) + "abc", map), WorldMapReadResult::EmptyOrCorrupted);
    EXPECT_EQ(map.recordCount, 77u);  // untouched on failure

    // A short last record is ignored; points before the first separator are dropped.
    const std::string shortTail = Records({{7, 7}, {-1, 1}, {1000, 1000}, {2000, 2000}, {-1, 1}}) + "\x01\x02\x03";
    ASSERT_EQ(ParseWorldMap(shortTail, map), WorldMapReadResult::Ok);
    ASSERT_EQ(map.polygons.size(), 1u);
    EXPECT_EQ(map.polygons[0].first, 0u);
    EXPECT_EQ(map.polygons[0].count, 2u);

    // No separator at all: nothing to draw, but not an error.
    ASSERT_EQ(ParseWorldMap(Records({{1, 1}, {2, 2}, {3, 3}}), map), WorldMapReadResult::Ok);
    EXPECT_TRUE(map.polygons.empty());
    EXPECT_TRUE(map.points.empty());

    // A huge polygon is held whole, beyond any fixed capacity.
    std::vector<std::pair<std::int32_t, std::int32_t>> huge{{-1, 1}};
    for (int i = 0; i < 60000; ++i) huge.push_back({i * 1000, (i % 7) * 1000});
    huge.push_back({-1, 1});
    ASSERT_EQ(ParseWorldMap(Records(huge), map), WorldMapReadResult::Ok);
    ASSERT_EQ(map.polygons.size(), 1u);
    EXPECT_EQ(map.polygons[0].count, 60000u);

    // Extreme values stay within the map unit's range.
    ASSERT_EQ(ParseWorldMap(Records({{-1, 1}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, {-1, 1}}), map),
              WorldMapReadResult::Ok);
    EXPECT_EQ(map.points[0], (TMapPoint{-2147484, 2147484}));
}

TEST(WorldMapTest, ShippedFileAndMissingFile)
{
    TWorldMap map;
    EXPECT_EQ(ReadWorldMap(testsupport::BinaryPath("no-such-Worldmap.dat"), map), WorldMapReadResult::NotFound);
    ASSERT_EQ(ReadWorldMap(testsupport::SourcePath("refdata/Worldmap.dat"), map), WorldMapReadResult::Ok);
    EXPECT_GT(map.polygons.size(), 1000u);
    for (const TWorldPolygon& p : map.polygons) {
        ASSERT_LE(p.first + p.count, map.points.size());
        EXPECT_GE(p.box.Left, -180000);
        EXPECT_LE(p.box.Right, 180000);
    }
}

}  // namespace
}  // namespace orvalink
