#include <gtest/gtest.h>

#include "map/DashedLine.h"

namespace orvalink {
namespace {

TEST(DashedLine, DashesAndGaps)
{
    EXPECT_DOUBLE_EQ(PlaneDistance(0, 0, 3, 4), 5.0);
    EXPECT_TRUE(DashedLineDashes(0, 0, 4, 0, 5).empty());  // shorter than a piece
    EXPECT_TRUE(DashedLineDashes(0, 0, 5, 0, 5).empty());
    EXPECT_TRUE(DashedLineDashes(0, 0, 100, 0, 0).empty());  // no piece: nothing, never a hang
    auto dashes = DashedLineDashes(0, 0, 28, 0, 5);
    ASSERT_EQ(dashes.size(), 3u);  // 0-5, 10-15, 20-25; the last 3 pixels are not drawn
    EXPECT_EQ(dashes[0].x1, 0);
    EXPECT_EQ(dashes[0].x2, 5);
    EXPECT_EQ(dashes[1].x1, 10);
    EXPECT_EQ(dashes[2].x2, 25);
    EXPECT_EQ(DashedLineDashes(0, 0, 13, 0, 5).size(), 1u);
    auto diagonal = DashedLineDashes(10, 10, 40, 50, 5);  // length 50
    ASSERT_EQ(diagonal.size(), 5u);
    EXPECT_EQ(diagonal[0].x2, 13);
    EXPECT_EQ(diagonal[0].y2, 14);
    for (const TDash& d : DashedLineDashes(0, 0, 1000, 7, 1.2))
        EXPECT_LE(PlaneDistance(d.x1, d.y1, d.x2, d.y2), 2.0);
}

}  // namespace
}  // namespace orvalink
