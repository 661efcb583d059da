/*
 * Checks the reading of Worldmap.dat: records of two little-endian 32-bit values, longitude then
 * latitude, are split into land or lake polygons at separator records and divided by 1000 into map
 * units. Damaged input, polygons off the world or too large, and unclosed tails are left out and
 * listed, and ReadWorldMap writes that list to orvalink.err beside the file. The last test reads
 * the shipped file and a missing one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "map/WorldMap.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

// Each pair becomes longitude then latitude, each as four bytes, lowest first.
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
    // Nine records: a land separator, three land points, a lake separator, two lake points, then a
    // separator and a point never closed.
    EXPECT_EQ(map.recordCount, 9u);
    ASSERT_EQ(map.polygons.size(), 2u);
    EXPECT_TRUE(map.polygons[0].land);
    EXPECT_EQ(map.polygons[0].count, 3u);
    // Dividing by 1000 with ties to even: 1000500 and 2001500 give 1000.5 and 2001.5, so 1000 and
    // 2002; -1500 and -2500 both give -2.
    EXPECT_EQ(map.points[0], (TMapPoint{1000, 2002}));
    EXPECT_EQ(map.points[1], (TMapPoint{-2, -2}));
    // The land box runs from the smallest to the largest coordinates of (1000, 2002), (-2, -2) and
    // (3000, 0).
    EXPECT_EQ(map.polygons[0].box, (TMapRect{-2, 2002, 3000, -2}));
    EXPECT_FALSE(map.polygons[1].land);
    EXPECT_EQ(map.polygons[1].first, 3u);
    EXPECT_EQ(map.points.size(), 5u);  // the unclosed tail is not kept
    ASSERT_EQ(map.faults.size(), 1u);     // and is told
    // The fault's record counts from 0 and names the separator that opened the tail, the eighth
    // record.
    EXPECT_EQ(map.faults[0].record, 7u);
}

TEST(WorldMapTest, DamagedFiles)
{
    TWorldMap map;
    map.recordCount = 77;
    EXPECT_EQ(ParseWorldMap("", map), WorldMapReadResult::EmptyOrCorrupted);
    // Empty input, and one record followed by three stray bytes, are both refused.
    EXPECT_EQ(ParseWorldMap(Records({{-1, 1}}) + "abc", map), WorldMapReadResult::EmptyOrCorrupted);
    EXPECT_EQ(map.recordCount, 77u);  // untouched on failure

    // A short last record is ignored; points before the first separator are dropped.
    const std::string shortTail = Records({{7, 7}, {-1, 1}, {1000, 1000}, {2000, 2000}, {-1, 1}}) + "\x01\x02\x03";
    ASSERT_EQ(ParseWorldMap(shortTail, map), WorldMapReadResult::Ok);
    ASSERT_EQ(map.polygons.size(), 1u);
    // The (7, 7) before the first separator is not kept, so the polygon starts at point 0 with the
    // two points after it.
    EXPECT_EQ(map.polygons[0].first, 0u);
    EXPECT_EQ(map.polygons[0].count, 2u);

    // No separator at all: nothing to draw, but not an error.
    ASSERT_EQ(ParseWorldMap(Records({{1, 1}, {2, 2}, {3, 3}}), map), WorldMapReadResult::Ok);
    EXPECT_TRUE(map.polygons.empty());
    EXPECT_TRUE(map.points.empty());
}

// Polygons the format cannot hold are left out and listed; the rest loads.
TEST(WorldMapTest, PolygonsOffTheWorldOrTooLargeAreLeftOut)
{
    using RecordList = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // A land separator, then points stepping through three longitudes and two latitudes, 1000
    // apart.
    auto polygon = [](int points, std::int32_t lon, std::int32_t lat) {
        RecordList r{{-1, 1}};
        for (int i = 0; i < points; ++i) r.push_back({lon + (i % 3) * 1000, lat + (i % 2) * 1000});
        return r;
    };
    struct Case { const char* name; RecordList bad; const char* message; };
    const Case cases[] = {
        {"off-world", polygon(8000, 999000000, 999000000), "record 6 lies outside the world"},
        {"one-point", RecordList{{-1, 1}, {0, 0}, {180000001, 0}, {0, 1000}}, "record 7 lies outside the world"},
        {"pole", RecordList{{-1, 0}, {0, 0}, {0, -90000001}, {1000, 0}}, "record 7 lies outside the world"},
        {"extremes", RecordList{{-1, 1}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}}, "outside the world"},
        {"too-many", polygon(8502, 0, 0), "polygon of 8502 points left out (at most 8501)"},
    };
    // Each bad polygon sits between a good land triangle and a good closed lake, which must still
    // load as polygons 0 and 1 with three points each.
    const RecordList before{{-1, 1}, {0, 0}, {1000000, 0}, {0, 1000000}};
    const RecordList after{{-1, 0}, {5000000, 5000000}, {6000000, 5000000}, {5000000, 6000000}, {-1, 1}};
    for (const Case& c : cases) {
        RecordList all = before;
        all.insert(all.end(), c.bad.begin(), c.bad.end());
        all.insert(all.end(), after.begin(), after.end());
        TWorldMap map;
        ASSERT_EQ(ParseWorldMap(Records(all), map), WorldMapReadResult::Ok) << c.name;
        ASSERT_EQ(map.polygons.size(), 2u) << c.name;
        EXPECT_EQ(map.points.size(), 6u) << c.name;
        EXPECT_EQ(map.polygons[1].first, 3u) << c.name;
        EXPECT_EQ(map.points[3], (TMapPoint{5000, 5000})) << c.name;
        ASSERT_EQ(map.faults.size(), 1u) << c.name;
        // The fault names the bad polygon's separator at index 4; its messages count records from
        // 1, so record 6 or 7 is the first point found outside the world.
        EXPECT_EQ(map.faults[0].record, 4u) << c.name;
        EXPECT_NE(map.faults[0].message.find(c.message), std::string::npos) << c.name << ": " << map.faults[0].message;
    }
    // The largest polygon the format allows, on the world's edges, is kept.
    RecordList edge = polygon(8501, 179998000, 89998000);
    edge.push_back({-1, 1});
    TWorldMap map;
    ASSERT_EQ(ParseWorldMap(Records(edge), map), WorldMapReadResult::Ok);
    ASSERT_EQ(map.polygons.size(), 1u);
    EXPECT_EQ(map.polygons[0].count, 8501u);
    EXPECT_TRUE(map.faults.empty());

    // Reading the file logs what was left out beside it.
    const std::string folder = testsupport::MakeScratchFolder("worldmap-faults");
    RecordList file = before;
    const RecordList bad = polygon(3, 999000000, 0);
    file.insert(file.end(), bad.begin(), bad.end());
    file.push_back({-1, 1});
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "Worldmap.dat", Records(file)));
    ASSERT_EQ(ReadWorldMap(folder + "Worldmap.dat", map), WorldMapReadResult::Ok);
    EXPECT_EQ(map.polygons.size(), 1u);
    // The log counts records from 1: the separator at index 4 is record 5, and its first point is
    // record 6.
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "orvalink.err"),
              "Worldmap.dat record 5: -1,1\r\n*  polygon left out: record 6 lies outside the world\r\n\r\n");

    // A file cut in the middle of a polygon, inside a record or between two.
    for (const std::size_t cut : {std::size_t{3}, std::size_t{8}}) {
        const std::string cutFolder = testsupport::MakeScratchFolder("worldmap-cut");
        const std::string whole = Records(before) + Records({{-1, 0}, {5000000, 5000000}, {6000000, 5000000}, {-1, 1}});
        ASSERT_TRUE(testsupport::WriteFileBytes(cutFolder + "Worldmap.dat", whole.substr(0, whole.size() - 8 - cut)));
        ASSERT_EQ(ReadWorldMap(cutFolder + "Worldmap.dat", map), WorldMapReadResult::Ok) << cut;
        EXPECT_EQ(map.polygons.size(), 1u) << cut;
        EXPECT_EQ(testsupport::ReadFileBytes(cutFolder + "orvalink.err"),
                  "Worldmap.dat record 5: -1,0\r\n*  polygon left out: the file ends before its closing "
                  "separator\r\n\r\n")
            << cut;
    }
    // A whole file ends with a separator: nothing is left out.
    ASSERT_EQ(ReadWorldMap(testsupport::SourcePath("refdata/Worldmap.dat"), map), WorldMapReadResult::Ok);
    EXPECT_TRUE(map.faults.empty());
}

TEST(WorldMapTest, ShippedFileAndMissingFile)
{
    TWorldMap map;
    // A path with no file gives NotFound rather than EmptyOrCorrupted.
    EXPECT_EQ(ReadWorldMap(testsupport::BinaryPath("no-such-Worldmap.dat"), map), WorldMapReadResult::NotFound);
    ASSERT_EQ(ReadWorldMap(testsupport::SourcePath("refdata/Worldmap.dat"), map), WorldMapReadResult::Ok);
    EXPECT_GT(map.polygons.size(), 1000u);
    // Every polygon's points lie inside the point list, and its box lies within the world's
    // longitudes.
    for (const TWorldPolygon& p : map.polygons) {
        ASSERT_LE(p.first + p.count, map.points.size());
        EXPECT_GE(p.box.Left, -180000);
        EXPECT_LE(p.box.Right, 180000);
    }
}

}  // namespace
}  // namespace orvalink
