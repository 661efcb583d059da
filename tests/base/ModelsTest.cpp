/*
 * Tests the list and tree models that back the program's views. ListModel rows carry column texts,
 * per-column images and a row number given at Add; lookups past the end give empty values rather
 * than failing. Type-to-find searches each row's caption from a start row, either by prefix or by
 * whole text, optionally wrapping. TreeModel nodes nest through AddChild, and expansion is set
 * either down to a depth or for every node.
 */
#include <gtest/gtest.h>

#include "base/ListModel.h"
#include "base/TreeModel.h"

namespace orvalink {
namespace {

TEST(ListModel, OutOfRangeAccessGivesEmptyValues) {
    ListModel model;
    // The second argument is column 0's image (3) and the third is the row number (7) that
    // IndexOfRow maps back to position 0.
    ListItem& item = model.Add({"EDDF_TWR", "118.700"}, 3, 7);
    item.SetColumnImage(2, 4);
    EXPECT_EQ(model.Text(0, 1), "118.700");
    EXPECT_EQ(model.Text(0, 9), "");
    EXPECT_EQ(model.Text(5, 0), "");
    EXPECT_EQ(model.Item(0).ImageOf(0), 3);
    // A column with no image set reports kNoImage.
    EXPECT_EQ(model.Item(0).ImageOf(1), kNoImage);
    EXPECT_EQ(model.Item(0).ImageOf(2), 4);
    EXPECT_EQ(model.Item(0).ImageOf(8), kNoImage);
    EXPECT_EQ(model.IndexOfRow(7), 0);
    EXPECT_EQ(model.IndexOfRow(8), -1);
    // Past the end, MutableItem gives nullptr rather than a reference.
    EXPECT_EQ(model.MutableItem(1), nullptr);
}

TEST(ListModel, TypeToFindMatchesTheCaptionFromTheStartAndWraps) {
    ListModel model;
    model.Add({"EDDF_TWR"});
    model.Add({"EDDM_APP"});
    // Row 2 is found by "dlh" through "DLH123", its second column, since its first is empty;
    // "Pilot" in the third column is never matched.
    model.Add({"", "DLH123", "Pilot"});  // first column a picture only
    model.Add({"eddf_gnd"});
    struct Case {
        const char* text;
        int start;
        bool partial, wrap;
        int expected;
    } cases[] = {
        {"EDDF", 0, true, true, 0},   {"eddf", 1, true, true, 3},  {"EDDF", 1, true, false, 3},
        {"EDDM", 2, true, false, -1}, {"EDDM", 2, true, true, 1},  {"dlh", 0, true, true, 2},
        {"EDDF_TWR", 1, false, true, 0}, {"EDDF", 0, false, true, -1}, {"Pilot", 0, true, true, -1},
        {"EDDF_TWR_X", 0, true, true, -1}, {"", 0, true, true, -1},  {"EDDM", 99, true, false, 1},
    };
    // Traced: "eddf" from row 1 matches row 3 "eddf_gnd" case-insensitively before any wrap;
    // "EDDM" from 2 without wrap fails, with wrap finds row 1; whole-text "EDDF" matches nothing.
    for (const Case& c : cases)
        EXPECT_EQ(model.FindItem(c.text, c.start, c.partial, c.wrap), c.expected)
            << c.text << " from " << c.start;
    // An empty model finds nothing.
    EXPECT_EQ(ListModel().FindItem("A", 0, true, true), -1);
}

TEST(TreeModel, ExpansionByDepth) {
    TreeModel model;
    TreeNode& country = model.AddRoot("Germany", 3);
    // Without a selected image given, AddRoot uses the image for both.
    EXPECT_EQ(country.selectedImage, 3);
    country.AddChild("EDGG Langen FIR", 7).AddChild("EDDF Frankfurt Main", 0);
    model.AddRoot("France").AddChild("LFFF Paris FIR");
    // NodeCount counts nodes at every depth: 2 roots, 2 FIRs, 1 airport.
    EXPECT_EQ(model.NodeCount(), 5);

    // Depth 1 opens only the roots; their children stay closed.
    model.ExpandToDepth(1);
    const auto& roots = model.Roots();
    EXPECT_TRUE(roots[0].expanded);
    EXPECT_TRUE(roots[1].expanded);
    EXPECT_FALSE(roots[0].children[0].expanded);
    model.ExpandAll(true);
    EXPECT_TRUE(roots[0].children[0].expanded);
    EXPECT_TRUE(roots[0].children[0].children[0].expanded);
    model.ExpandAll(false);
    EXPECT_FALSE(roots[1].expanded);
}

}  // namespace
}  // namespace orvalink
