/*
 * Exercises the map sheet without a window: its layer buttons with their label rules, loading the
 * world map with fallbacks from the settings, and the font-size and weather label buttons. Layers
 * are nine-character strings of 0 and 1 in TMapLayer order.
 */
#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"
#include "ui/MapSheet.h"

namespace orvalink {
namespace {

TEST(TMapSheet, LabelLayersGoWithTheirObjects) {
    struct Case {
        const char* before;
        TMapLayer layer;
        bool down;
        const char* after;
    };
    // From the strings, Atc is position 3 and its labels 4, and FIR is 5 and FIR labels 6.
    // Pressing a label layer presses its object layer, and releasing an object layer releases its
    // labels.
    const Case cases[] = {
        {"000000000", TMapLayer::AircraftLabels, true, "110000000"},
        {"110000000", TMapLayer::Aircraft, false, "000000000"},
        {"000110000", TMapLayer::Atc, false, "000000000"},
        {"000000000", TMapLayer::FirLabels, true, "000001100"},
        {"000001100", TMapLayer::FirLabels, false, "000001000"},
        {"000000000", TMapLayer::AirportLabels, true, "000000001"},  // airports have no rule
    };
    for (const Case& c : cases) {
        TMapSheet sheet;
        TMapLayers layers = TMapLayers::FromString(c.before);
        // Layers start from the settings; the rule is the sheet's.
        for (int i = 0; i < static_cast<int>(TMapLayer::Count); ++i)
            sheet.SetLayer(static_cast<TMapLayer>(i), layers.down[i]);
        sheet.SetLayer(c.layer, c.down);
        EXPECT_EQ(sheet.Layers().ToString(), c.after) << c.before;
    }
}

TEST(TMapSheet, LoadFallsBackToTheWorldAndFitsIt) {
    const std::string folder = testsupport::MakeScratchFolder("mapsheet");
    // Copies the reference world map into a scratch folder so the load reads a real file.
    testsupport::WriteFileBytes(folder + "Worldmap.dat", testsupport::ReadFileBytes(testsupport::SourcePath("refdata/Worldmap.dat")));
    TSettings settings;
    settings.DefaultRegion = "Atlantis";
    settings.MapStartup = "1";  // not nine characters: the default layers
    TMapSheet sheet;
    sheet.SetRegions({"France", "Germany"});
    // The unknown region is rewritten in the settings as the world, index 0. The one-character
    // MapStartup gives the default layers, and the view is fitted to WorldMapRect and marked
    // changed.
    ASSERT_EQ(sheet.LoadWorldMap(folder, settings, 1024, 700), WorldMapReadResult::Ok);
    EXPECT_EQ(settings.DefaultRegion, "--  the World");
    EXPECT_EQ(sheet.DefaultRegion(), 0);
    EXPECT_EQ(sheet.Layers().ToString(), kDefaultMapLayerString);
    EXPECT_TRUE(sheet.View().MapViewChanged);
    EXPECT_EQ(sheet.View().MapView, WorldMapRect);
    EXPECT_EQ(sheet.Grid().Columns(), 1024);

    // Nothing to go back to before a paint recorded a view.
    EXPECT_FALSE(sheet.Back());
    // A folder without the file reports NotFound.
    EXPECT_EQ(sheet.LoadWorldMap(folder + "missing/", settings, 1024, 700), WorldMapReadResult::NotFound);
}

TEST(TMapSheet, FontSizeButtonsAndWeatherLabelModes) {
    TMapSheet sheet;
    sheet.SetFont({"Tahoma", 4});
    // Sizes move by one, and a step from 4 down to 3 is still allowed.
    EXPECT_TRUE(sheet.ChangeFontSize(-1));
    EXPECT_EQ(sheet.Display().font.size, 3);
    EXPECT_FALSE(sheet.ChangeFontSize(-1));  // only a beep below 4
    EXPECT_EQ(sheet.Display().font.size, 3);
    EXPECT_TRUE(sheet.ChangeFontSize(1));
    EXPECT_EQ(sheet.Display().font.size, 4);
    sheet.SetFont({"", 0});  // a font dialog that gave nothing keeps the font
    EXPECT_EQ(sheet.Display().font.name, "Tahoma");

    // The weather label mode starts at 1 and cycles 1, 2, 0, 1.
    EXPECT_EQ(sheet.WxLabelMode(), 1);
    EXPECT_EQ(sheet.AdvanceWxLabelMode(), 2);
    EXPECT_EQ(sheet.AdvanceWxLabelMode(), 0);
    EXPECT_EQ(sheet.AdvanceWxLabelMode(), 1);
}

}  // namespace
}  // namespace orvalink
