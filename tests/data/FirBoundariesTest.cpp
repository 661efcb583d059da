#include "data/FirBoundaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "data/AuxiliaryUnit.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

class FirBoundariesTest : public ::testing::Test {
protected:
    void TearDown() override { ClearFirBoundaries(); }
};

TEST_F(FirBoundariesTest, FirstContainingBoundaryInFileOrderWins)
{
    ASSERT_EQ(ReadFirBoundaries(testsupport::SourcePath("tests/data/fixtures/fir.dat")), FirReadResult::Ok);
    ASSERT_EQ(FirBoundaries.size(), 3u);
    EXPECT_EQ(FirBoundaryList.size(), 14u);
    EXPECT_EQ(FirBoundaries[1].headerLine, 4);
    EXPECT_EQ(FirBoundaries[2].flags, "Y-000d-");
    EXPECT_EQ(FirBoundaries[2].points[0].lat, 205000);

    struct Case { double lat, lon; const char* code; };
    const Case cases[] = {
        {2, 2, "BBBB"},      // inside both boxes, inside the first polygon
        {8, 8, "AAAA"},      // inside both boxes, only the second polygon holds it
        {0, 5, "BBBB"},      // on the box edge: the polygon test decides
        {10, 5, ""},         // the far edge of the square falls outside
        {-0.0001, 5, ""},    // just outside every box
        {25, -25, "AAAA"},   // a second boundary of the same code
        {20.49, -25, ""},
        {-60, 170, ""},
    };
    for (const Case& c : cases) {
        int lat = RoundToInt(c.lat * 10000), lon = RoundToInt(c.lon * 10000);
        EXPECT_EQ(FirAtPosition(lat, lon), c.code) << c.lat << "," << c.lon;
        EXPECT_EQ(FirAtPositionLinear(lat, lon), c.code) << c.lat << "," << c.lon;
    }
}

TEST_F(FirBoundariesTest, BadBoundariesStopTheReadCleanly)
{
    const std::string good = "AAAA,3,0,0,1,1,-------,0,0\r\n0,0\r\n0,1\r\n1,0\r\n";
    struct Case { const char* name; std::string tail; const char* message; };
    const Case cases[] = {
        {"too-few-points", "BBBB,5,0,0,1,1,-------,0,0\r\n0,0\r\n0,1\r\n", "fewer point lines"},
        {"bad-count", "BBBB,x,0,0,1,1,-------,0,0\r\n", "bad FIR boundary header"},
        {"huge-count", "BBBB,99999999999,0,0,1,1,-------,0,0\r\n", "bad FIR boundary header"},
        {"negative-count", "BBBB,-1,0,0,1,1,-------,0,0\r\n", "bad FIR boundary header"},
        {"short-flags", "BBBB,1,0,0,1,1,--,0,0\r\n0,0\r\n", "bad FIR boundary header"},
        {"no-label", "BBBB,1,0,0,1,1,-------\r\n0,0\r\n", "bad FIR boundary header"},
        {"bad-box", "BBBB,1,0,zero,1,1,-------,0,0\r\n0,0\r\n", "bad FIR boundary header"},
        {"bad-point", "BBBB,2,0,0,1,1,-------,0,0\r\n0,0\r\n0;1\r\n", "bad point in FIR boundary BBBB (line 7)"},
        {"extra-field", "BBBB,1,0,0,1,1,-------,0,0\r\n0,0,0\r\n", "bad point"},
    };
    for (const Case& c : cases) {
        std::string folder = testsupport::MakeScratchFolder(std::string("fir-") + c.name);
        ASSERT_TRUE(testsupport::WriteFileBytes(folder + "fir.dat", good + c.tail));
        std::string error;
        EXPECT_EQ(ReadFirBoundaries(folder + "fir.dat", &error), FirReadResult::FormatError) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        // The boundaries before the bad one stay usable.
        ASSERT_EQ(FirBoundaries.size(), 1u) << c.name;
        EXPECT_EQ(FirBoundaryList.size(), 4u) << c.name;
        EXPECT_EQ(FirAtPosition(2000, 2000), "AAAA") << c.name;
        EXPECT_EQ(testsupport::ReadFileBytes(folder + "orvalink.err"), error + "\r\n\r\n") << c.name;
    }
    // A file with no boundary at all is reported as a damaged one is.
    for (const char* empty : {"", "\r\n\r\n"}) {
        const std::string folder = testsupport::MakeScratchFolder("fir-empty");
        ASSERT_TRUE(testsupport::WriteFileBytes(folder + "fir.dat", empty));
        std::string error;
        EXPECT_EQ(ReadFirBoundaries(folder + "fir.dat", &error), FirReadResult::FormatError);
        EXPECT_NE(error.find("*  no FIR boundary in the file"), std::string::npos) << error;
        EXPECT_EQ(testsupport::ReadFileBytes(folder + "orvalink.err"), error + "\r\n\r\n");
        EXPECT_TRUE(FirBoundaries.empty());
    }
    const std::string goodFolder = testsupport::MakeScratchFolder("fir-good");
    ASSERT_TRUE(testsupport::WriteFileBytes(goodFolder + "fir.dat", good));
    ASSERT_EQ(ReadFirBoundaries(goodFolder + "fir.dat"), FirReadResult::Ok);
    // A missing file leaves what was read before.
    EXPECT_EQ(ReadFirBoundaries(testsupport::MakeScratchFolder("fir-missing") + "fir.dat"), FirReadResult::NotFound);
    EXPECT_EQ(FirBoundaries.size(), 1u);
    // LF-only files and a trailing blank line read the same.
    std::vector<std::string> lines;
    std::vector<TFirBoundary> boundaries;
    EXPECT_EQ(ParseFirBoundaries(ReplaceAll(good, "\r\n", "\n") + "\n", lines, boundaries), FirReadResult::Ok);
    EXPECT_EQ(boundaries.size(), 1u);
}

// A boundary whose lines are whole but which cannot be a FIR is reported and
// left out; the boundaries around it load and the lookup works.
TEST_F(FirBoundariesTest, BoundariesOffTheWorldAreLeftOut)
{
    const std::string before = "AAAA,3,0,0,1,1,-------,0,0\r\n0,0\r\n0,1\r\n1,0\r\n";
    const std::string after = "CCCC,3,10,10,11,11,-------,10,10\r\n10,10\r\n10,11\r\n11,10\r\n";
    std::string zigzag = "ZZZZ,100000,-999999,-999999,999999,999999,-------,0,0\r\n";
    for (int k = 0; k < 100000; ++k)
        zigzag += k % 2 ? "999999,-999999\r\n" : "-999999,999999\r\n";
    std::string tooMany = "MANY,7501,0,0,1,1,-------,0,0\r\n";
    for (int k = 0; k < 7501; ++k)
        tooMany += k % 2 ? "0,0\r\n" : "1,1\r\n";
    struct Case { const char* name; std::string bad; const char* message; };
    const Case cases[] = {
        {"zigzag", zigzag, "*  FIR boundary ZZZZ has more than 7500 points (line 5)"},
        {"one-point", "BBBB,3,0,0,1,1,-------,0,0\r\n0,0\r\n0,180.5\r\n1,0\r\n", "BBBB lies outside the world"},
        {"label", "BBBB,3,0,0,1,1,-------,-91,0\r\n0,0\r\n0,1\r\n1,0\r\n", "BBBB lies outside the world"},
        {"box", "BBBB,3,0,-181,1,1,-------,0,0\r\n0,0\r\n0,1\r\n1,0\r\n", "BBBB lies outside the world"},
        {"too-many", tooMany, "MANY has more than 7500 points"},
    };
    for (const Case& c : cases) {
        const std::string folder = testsupport::MakeScratchFolder(std::string("fir-off-") + c.name);
        ASSERT_TRUE(testsupport::WriteFileBytes(folder + "fir.dat", before + c.bad + after));
        std::string error;
        EXPECT_EQ(ReadFirBoundaries(folder + "fir.dat", &error), FirReadResult::FormatError) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error.substr(0, 200);
        EXPECT_EQ(testsupport::ReadFileBytes(folder + "orvalink.err"), error + "\r\n\r\n") << c.name;
        ASSERT_EQ(FirBoundaries.size(), 2u) << c.name;
        EXPECT_EQ(FirBoundaryList.size(), 8u) << c.name;
        EXPECT_EQ(FirBoundaries[1].headerLine, 4) << c.name;
        EXPECT_EQ(FirAtPosition(2000, 2000), "AAAA") << c.name;
        EXPECT_EQ(FirAtPosition(102000, 102000), "CCCC") << c.name;
    }
}

TEST_F(FirBoundariesTest, PointInPolygonNeverOverflows)
{
    // A box spanning most of the world: products of coordinate differences
    // are far beyond 32 bits.
    const TFirPoint box[] = {{-890000, -1790000}, {890000, -1790000}, {890000, 1790000}, {-890000, 1790000}};
    EXPECT_TRUE(PointInPolygon(box, 4, 0, 0));
    EXPECT_TRUE(PointInPolygon(box, 4, 889999, 1789999));
    EXPECT_FALSE(PointInPolygon(box, 4, 890001, 0));
    EXPECT_FALSE(PointInPolygon(box, 4, 0, 1790000));  // the half-open edge rule
    EXPECT_TRUE(PointInPolygon(box, 4, 0, -1790000));
    EXPECT_FALSE(PointInPolygon(box, 0, 0, 0));
    EXPECT_FALSE(PointInPolygon(nullptr, 4, 0, 0));
}

// The grid index against the plain scan, over the shipped boundaries when
// they are there, else over random overlapping polygons.
TEST_F(FirBoundariesTest, FirAtPositionMatchesTheLinearScan)
{
    std::mt19937 rng(99);
    std::string shipped = testsupport::SourcePath("refdata/fir.dat");
    if (testsupport::FileExists(shipped)) {
        std::string error;
        ASSERT_EQ(ReadFirBoundaries(shipped, &error), FirReadResult::Ok) << error;
        EXPECT_GT(FirBoundaries.size(), 300u);
    }
    // Random boundaries added after (or instead of) the shipped ones,
    // including boxes past the date line and the poles.
    std::uniform_real_distribution<double> lat(-95, 95), lon(-185, 185), size(0.01, 40);
    // Kept to the world, which the reader asks for; boxes reach its edges.
    const auto lat0 = [](double v) { return FormatFixed(std::clamp(v, -90.0, 90.0), 6); };
    const auto lon0 = [](double v) { return FormatFixed(std::clamp(v, -180.0, 180.0), 6); };
    std::string text;
    for (int b = 0; b < 200; ++b) {
        double la = lat(rng), lo = lon(rng), h = size(rng), w = size(rng);
        int n = 3 + static_cast<int>(rng() % 8);
        text += "R" + std::to_string(b) + "," + std::to_string(n) + "," + lat0(la) + "," + lon0(lo) + "," +
                lat0(la + h) + "," + lon0(lo + w) + ",-------,0,0\r\n";
        for (int k = 0; k < n; ++k)
            text += lat0(la + h * (rng() % 1001) / 1000.0) + "," + lon0(lo + w * (rng() % 1001) / 1000.0) + "\r\n";
    }
    std::vector<std::string> lines;
    std::vector<TFirBoundary> extra;
    ASSERT_EQ(ParseFirBoundaries(text, lines, extra), FirReadResult::Ok);
    for (TFirBoundary& b : extra)
        FirBoundaries.push_back(std::move(b));
    RebuildFirIndex();

    std::uniform_int_distribution<int> anyLat(-960000, 960000), anyLon(-1860000, 1860000);
    int found = 0;
    for (int q = 0; q < 200000; ++q) {
        int la = anyLat(rng), lo = anyLon(rng);
        if (q % 4 == 0) {  // exactly on a vertex or a box edge
            const TFirBoundary& b = FirBoundaries[rng() % FirBoundaries.size()];
            const TFirPoint& p = b.points[rng() % b.points.size()];
            la = p.lat;
            lo = q % 8 == 0 ? p.lon : RoundToInt(b.minLon * 10000);
        } else if (q % 4 == 1) {  // a few units from a vertex
            const TFirBoundary& b = FirBoundaries[rng() % FirBoundaries.size()];
            const TFirPoint& p = b.points[rng() % b.points.size()];
            la = p.lat + static_cast<int>(rng() % 13) - 6;
            lo = p.lon + static_cast<int>(rng() % 13) - 6;
        } else if (q % 8 == 2) {  // on or beside the border of a cell or of a quarter of one
            const int step = q % 16 == 2 ? 10000 : 2500;
            la = (la / step) * step + static_cast<int>(rng() % 3) - 1;
            lo = (lo / step) * step + static_cast<int>(rng() % 3) - 1;
        }
        std::string fast = FirAtPosition(la, lo);
        ASSERT_EQ(fast, FirAtPositionLinear(la, lo)) << la << "," << lo;
        found += fast.empty() ? 0 : 1;
    }
    EXPECT_GT(found, 1000);  // the comparison covered hits, not only misses
}

}  // namespace
}  // namespace orvalink
