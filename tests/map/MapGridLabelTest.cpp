/*
 * Checks the hit grid that maps painted pixels to object codes, and the label placer that uses it.
 * Codes pack a kind and an index and must decode back unchanged. Grid writes are clipped to both
 * the allocated size and the current paint box, and a grid answers only for the load number it was
 * painted under. The grid's bit-row bookkeeping is compared with a plain array under random
 * operations. The label tests fix nine candidate places around a point and check which one
 * DrawMapLabel picks and which cells it claims.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "map/MapHitGrid.h"
#include "map/MapLabels.h"
#include "tests/fakes/MapTestCanvas.h"

namespace orvalink {
namespace {

using test::TMapTestCanvas;

TEST(MapHitGridTest, CodesOfDifferentKindsNeverMeet)
{
    const TMapObjectKind kinds[] = {TMapObjectKind::Aircraft,     TMapObjectKind::Tower,
                                    TMapObjectKind::GroundAtc,    TMapObjectKind::Approach,
                                    TMapObjectKind::FirSector,    TMapObjectKind::OceanicSector,
                                    TMapObjectKind::OtherSector,  TMapObjectKind::UirSector,
                                    TMapObjectKind::WeatherStation, TMapObjectKind::Departures,
                                    TMapObjectKind::Arrivals,     TMapObjectKind::Airport,
                                    TMapObjectKind::FirLabel,     TMapObjectKind::AirportAtcLabel};
    // Indexes that overlapped the old numeric ranges (a 12,000-row pilot list,
    // a 30,000-airport list) decode to their own kind.
    for (TMapObjectKind kind : kinds) {
        // Valid indexes run from 0 to kMapObjectIndexLimit - 1; the limit itself and -1 encode to
        // 0, as checked below.
        for (int index : {0, 1, 9999, 12000, 30000, 65535, kMapObjectIndexLimit - 1}) {
            const std::int32_t code = MapObjectCode(kind, index);
            EXPECT_EQ(DecodeMapObject(code), (TMapObject{kind, index}));
            // Only an airport gets a negative code.
            EXPECT_EQ(code < 0, kind == TMapObjectKind::Airport);  // only airports let labels over them
        }
    }
    EXPECT_EQ(MapObjectCode(TMapObjectKind::Aircraft, kMapObjectIndexLimit), 0);
    EXPECT_EQ(MapObjectCode(TMapObjectKind::Aircraft, -1), 0);
    // A code that matches no kind decodes to the default TMapObject.
    EXPECT_EQ(DecodeMapObject(0x7F000001), TMapObject{});  // no such kind
}

TEST(MapHitGridTest, WritesAreClippedToTheGridAndThePaintBox)
{
    TMapHitGrid grid;
    grid.Allocate(50, 40);
    // A 30 × 20 paint box inside the 50 × 40 grid, painted under load 1.
    grid.BeginPaint(30, 20, 1);  // paint box smaller than the grid
    const std::int32_t code = MapObjectCode(TMapObjectKind::Tower, 3);
    // Squares reaching 7 cells around each corner of the paint box, plus two far-off points; only
    // their parts inside the box may land.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{29, 0}, std::pair{0, 19}, std::pair{29, 19}, std::pair{-100, 5},
                        std::pair{5000, 5000}})
        grid.Fill(x - 7, y - 7, x + 7, y + 7, code);
    // FillFree writes only cells that are still 0, so the corner squares keep the Tower code and
    // the rest of the box becomes FirLabel.
    grid.FillFree(-1000000, -1000000, 1000000, 1000000, MapObjectCode(TMapObjectKind::FirLabel, 1));
    // x 30 is just past the 30-wide paint box and x -1 is off the grid, so neither write may land.
    grid.Set(30, 5, code);
    grid.Set(-1, 5, code);
    EXPECT_EQ(grid.At(0, 0), code);
    EXPECT_EQ(grid.At(29, 19), code);
    EXPECT_EQ(DecodeMapObject(grid.At(15, 10)).kind, TMapObjectKind::FirLabel);
    // Nothing outside the paint box, though the grid has room there.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            if (x >= 30 || y >= 20) {
                ASSERT_EQ(grid.At(x, y), 0) << x << "," << y;
            }

    // A paint box larger than the grid records only the grid.
    grid.BeginPaint(500, 500, 1);
    // The fill reaches 60, 60, but the grid ends at 49, 39.
    grid.Fill(45, 35, 60, 60, code);
    EXPECT_EQ(grid.At(49, 39), code);
    EXPECT_EQ(grid.At(50, 39), 0);
}

TEST(MapHitGridTest, AGridOfAnEarlierLoadAnswersNothing)
{
    TMapHitGrid grid;
    grid.Allocate(10, 10);
    // A grid never painted answers the default object, even for load 0.
    EXPECT_EQ(grid.ObjectAt(1, 1, 0), TMapObject{});  // never painted
    grid.BeginPaint(10, 10, 7);
    grid.Set(1, 1, MapObjectCode(TMapObjectKind::Aircraft, 5));
    EXPECT_EQ(grid.ObjectAt(1, 1, 7), (TMapObject{TMapObjectKind::Aircraft, 5}));
    // Asking under another load number answers nothing, and so does any ask after Invalidate.
    EXPECT_EQ(grid.ObjectAt(1, 1, 8), TMapObject{});
    grid.Invalidate();
    EXPECT_EQ(grid.ObjectAt(1, 1, 7), TMapObject{});
}

// The grid keeps bit rows beside its codes; random boxes across word
// borders, both fills, point sets and repaints of a smaller box must answer
// exactly as a plain cell-by-cell grid would.
TEST(MapHitGridTest, AnswersAsAPlainCellGrid)
{
    constexpr int kColumns = 200, kRows = 40;
    TMapHitGrid grid;
    grid.Allocate(kColumns, kRows);
    std::vector<std::int32_t> plain(kColumns * kRows);
    // A fixed seed makes every run replay the same sequence of operations.
    std::mt19937 random(12);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int paint = 0; paint < 20; ++paint) {
        // Widths up to 220 and heights up to 45 let the paint box exceed the 200 × 40 grid.
        const int width = pick(1, kColumns + 20), height = pick(1, kRows + 5);
        grid.BeginPaint(width, height, 1);
        std::fill(plain.begin(), plain.end(), 0);
        // The area writes may reach: the smaller of the paint box and the grid.
        const int clipX = std::min(width, kColumns), clipY = std::min(height, kRows);
        for (int step = 0; step < 60; ++step) {
            const int left = pick(-10, kColumns), top = pick(-3, kRows);
            // pick(-1, ...) lets right or bottom fall one below left or top, which gives an empty
            // box.
            const int right = left + pick(-1, 140), bottom = top + pick(-1, 12);
            // About one code in four is an airport; its negative code never counts as blocking in
            // the model below (> 0).
            const std::int32_t code = pick(0, 3) == 0 ? MapObjectCode(TMapObjectKind::Airport, step)
                                                      : MapObjectCode(TMapObjectKind::Aircraft, step);
            const int how = pick(0, 3);
            if (how == 3) {
                bool blocked = false;
                // The model counts only cells strictly inside the box and within the clipped area,
                // and never counts row 0 or column 0.
                for (int y = std::max(top + 1, 1); y <= std::min(bottom - 1, clipY - 1); ++y)
                    for (int x = std::max(left + 1, 1); x <= std::min(right - 1, clipX - 1); ++x)
                        blocked |= plain[y * kColumns + x] > 0;
                ASSERT_EQ(grid.InteriorBlocked(left, top, right, bottom), blocked) << paint << "/" << step;
                continue;
            }
            if (how == 2) {
                grid.Set(left, top, code);
                if (left >= 0 && top >= 0 && left < clipX && top < clipY) plain[top * kColumns + left] = code;
                continue;
            }
            (how == 0 ? grid.Fill(left, top, right, bottom, code) : grid.FillFree(left, top, right, bottom, code));
            for (int y = std::max(top, 0); y <= std::min(bottom, clipY - 1); ++y)
                for (int x = std::max(left, 0); x <= std::min(right, clipX - 1); ++x)
                    if (how == 0 || plain[y * kColumns + x] == 0) plain[y * kColumns + x] = code;
        }
        // The model restarts at 0 for each paint and the whole grid is compared, so BeginPaint
        // must clear everything painted before, even outside the new box.
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) ASSERT_EQ(grid.At(x, y), plain[y * kColumns + x]) << x << "," << y;
    }
}

class MapLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.Allocate(200, 200);
        grid.BeginPaint(200, 200, 0);
        canvas.SetFont(font);
    }
    TMapFont font;  // 7 points: 5 pixels a character, 12 high
    TMapTestCanvas canvas{200, 200, 0, true};
    TMapHitGrid grid;
};

TEST_F(MapLabelTest, CandidatePlaces)
{
    const TTextSize size{20, 12};  // e = 10 for distance 20
    // The order is centred, below, above, left, right, then the four corners. For a 20 × 12 label
    // at (100, 100), centred is (100 - 10, 100 - 6) = (90, 94), and above is 100 - 10 - 12 = 78.
    const TMapPoint expected[9] = {{90, 94}, {90, 110}, {90, 78}, {70, 94}, {110, 94},
                                   {110, 84}, {70, 84}, {110, 104}, {70, 104}};
    for (int c = 0; c <= 8; ++c) EXPECT_EQ(LabelCandidate(c, 100, 100, size, 20), expected[c]) << c;
}

TEST_F(MapLabelTest, FirstFreePlaceWinsAndClaimsOnlyFreeCells)
{
    const std::int32_t aircraft = MapObjectCode(TMapObjectKind::Aircraft, 1);
    const std::int32_t other = MapObjectCode(TMapObjectKind::Aircraft, 2);
    // An icon square under the "below" place.
    grid.Fill(95, 112, 105, 118, other);
    // The calls here try candidates 1 to 8, so centred is never tried. Below spans 90..110 ×
    // 110..122 and its interior meets the icon, so above, the next in order, wins.
    const TLabelBox box = DrawMapLabel(canvas, grid, 100, 100, "ABCD", 1, 8, aircraft, 20);
    EXPECT_EQ(box.candidate, 2);  // above
    EXPECT_EQ(box.left, 90);
    EXPECT_EQ(box.top, 78);
    ASSERT_EQ(canvas.Records().size(), 1u);
    EXPECT_EQ(canvas.Records()[0].points[0], (TMapPoint{90, 78}));
    // The claimed cells run 90..110 × 78..90, edges included.
    EXPECT_EQ(grid.At(90, 78), aircraft);   // edges included
    EXPECT_EQ(grid.At(110, 90), aircraft);
    EXPECT_EQ(grid.At(100, 115), other);    // not claimed over

    // A cell on the box's edge does not block; airports never block.
    grid.BeginPaint(200, 200, 0);
    // This fill lies only on y 110, the top edge of "below", not inside it.
    grid.Fill(90, 110, 110, 110, other);  // the top edge of "below"
    grid.Fill(95, 112, 105, 118, MapObjectCode(TMapObjectKind::Airport, 4));
    // The edge does not block and the airport code is negative, so "below" is free and wins.
    EXPECT_EQ(DrawMapLabel(canvas, grid, 100, 100, "ABCD", 1, 8, aircraft, 20).candidate, 1);
    // Claiming writes only free cells, so the airport cells keep their kind.
    EXPECT_EQ(DecodeMapObject(grid.At(100, 115)).kind, TMapObjectKind::Airport);
}

TEST_F(MapLabelTest, AllTakenFallsBackToTheFirstPlace)
{
    // Every cell holds a Tower code, so all eight candidates tried are blocked.
    grid.Fill(0, 0, 199, 199, MapObjectCode(TMapObjectKind::Tower, 1));
    const TLabelBox box = DrawMapLabel(canvas, grid, 100, 100, "ABCD", 1, 8, MapObjectCode(TMapObjectKind::Aircraft, 1), 20);
    // With every candidate blocked, the label falls back to the first one tried, 1, and claims no
    // Tower cell.
    EXPECT_EQ(box.candidate, 1);
    EXPECT_EQ(DecodeMapObject(grid.At(100, 115)).kind, TMapObjectKind::Tower);
    // Near the edge only the part inside the paint box is looked at.
    grid.BeginPaint(200, 200, 0);
    // Filling with code 0 empties the grid again.
    grid.Fill(0, 0, 199, 199, 0);
    // At (2, 2) the centred box sticks out past the paint box's top-left corner; only its inside
    // part is tested and claimed, here with the raw code 5.
    const TLabelBox edge = DrawMapLabel(canvas, grid, 2, 2, "ABCD", 0, 4, 5, 13);
    EXPECT_EQ(edge.candidate, 0);
    // (0, 0) lies in the clipped part of the box and takes the label's code.
    EXPECT_EQ(grid.At(0, 0), 5);
}

}  // namespace
}  // namespace orvalink
