// "Map Display Settings" without its window: filled from the settings,
// changed by its buttons and bars, stored by OK, and its preview.
#include <gtest/gtest.h>

#include "tests/fakes/MapTestCanvas.h"
#include "ui/MapSettingsForm.h"

namespace orvalink {
namespace {

// Region choices are indexes into this list: 0 the world, 1 a region header, 2 and 3 countries.
const std::vector<std::string> kRegions = {"--  the World", "-- Europe", "France", "Germany"};

// FirColor 15790320 is $F0F0F0 and UirColor 16119285 is $F5F5F5, which load as track positions 15
// and 10 because a position p gives grey 255 - p.
TSettings Stored()
{
    TSettings s;
    s.EnableMap = 1;
    s.DefaultRegion = "France";
    s.MapStartup = "000100000";
    s.MapFontName = "Arial";
    s.MapFontSize = 9;
    s.LandColor = 0x00112233;
    s.SeaColor = 0x00445566;
    s.FirColor = 15790320;
    s.UirColor = 16119285;
    return s;
}

TEST(MapSettingsForm, OpensOnTheStartUpStateNotTheMapsUntilGetCurrent)
{
    // The form fills from the stored settings, so France is region 2 and the layers are
    // MapStartup. The map's current layers, font and regions are kept only for MapFormGetCurrent.
    const TMapSettingsForm form =
        LoadMapSettingsForm(Stored(), kRegions, "110110000", {"Tahoma", 11}, "-- Europe", "Germany");
    EXPECT_FALSE(form.mapDisabled);
    EXPECT_EQ(form.region, 2);
    EXPECT_EQ(form.layers, "000100000");
    EXPECT_EQ(form.font.name, "Arial");
    EXPECT_EQ(form.firTrack, 15);
    EXPECT_EQ(form.uirTrack, 10);

    TMapSettingsForm current = form;
    // Copies the map's current state into the form, and "-- Europe" becomes region 1.
    MapFormGetCurrent(current);
    EXPECT_EQ(current.layers, "110110000");
    EXPECT_EQ(current.font.name, "Tahoma");
    EXPECT_EQ(current.font.size, 11);
    EXPECT_EQ(current.region, 1);
    // A current region the list no longer holds leaves the choice.
    current.currentRegion = "Atlantis";
    current.region = 3;
    MapFormGetCurrent(current);
    EXPECT_EQ(current.region, 3);

    TSettings unknown = Stored();
    unknown.DefaultRegion = "Atlantis";
    unknown.EnableMap = 0;
    // A default region missing from the list falls back to index 0, and EnableMap 0 opens the form
    // with the map disabled.
    const TMapSettingsForm fallback = LoadMapSettingsForm(unknown, kRegions, "", {}, "", "");
    EXPECT_EQ(fallback.region, 0);
    EXPECT_TRUE(fallback.mapDisabled);
}

TEST(MapSettingsForm, TrackBarsDefaultsAndLayerRules)
{
    // A position p gives 255 - p in each channel, so 64 gives $BF.
    EXPECT_EQ(MapTrackBarColor(0), 0x00FFFFFFu);
    EXPECT_EQ(MapTrackBarColor(64), 0x00BFBFBFu);
    EXPECT_EQ(MapTrackBarPosition(0x00BFBFBF), 64);

    TMapSettingsForm form = LoadMapSettingsForm(Stored(), kRegions, "", {}, "", "Germany");
    // False moves the FIR bar and true the UIR bar, and the colour follows at once.
    MapFormTrackBarChange(form, false, 64);
    EXPECT_EQ(form.fir, 0x00BFBFBFu);
    MapFormTrackBarChange(form, true, 0);
    EXPECT_EQ(form.uir, 0x00FFFFFFu);
    // Resets land, sea and both track positions, which sets fir back to $F0F0F0.
    MapFormDefaultColors(form);
    EXPECT_EQ(form.land, 14544622u);
    EXPECT_EQ(form.sea, 16763541u);
    EXPECT_EQ(form.firTrack, 15);
    EXPECT_EQ(form.uirTrack, 10);
    EXPECT_EQ(form.fir, 15790320u);

    // Uses the form's defaultsRegion (Germany, index 3) with default layers and font. A name
    // missing from the list gives index 0.
    MapFormDefaultStartUp(form);
    EXPECT_EQ(form.region, 3);
    EXPECT_EQ(form.layers, "111111000");
    EXPECT_EQ(form.font.name, "Verdana");
    EXPECT_EQ(form.font.size, 7);
    form.defaultsRegion = "Atlantis";
    MapFormDefaultStartUp(form);
    EXPECT_EQ(form.region, 0);

    form.layers = "000000000";
    MapFormLayerClick(form, 1, true);  // callsigns pressed presses the aircraft
    EXPECT_EQ(form.layers, "110000000");
    // Releasing the aircraft releases its callsign labels too.
    MapFormLayerClick(form, 0, false);
    EXPECT_EQ(form.layers, "000000000");
    MapFormLayerClick(form, 8, true);  // airport codes: no rule
    EXPECT_EQ(form.layers, "000000001");
}

TEST(MapSettingsForm, OkStoresEveryChoiceAndKeepsWhatIsInvalid)
{
    TSettings settings = Stored();
    TMapSettingsForm form = LoadMapSettingsForm(settings, kRegions, "", {}, "", "");
    form.mapDisabled = true;
    form.region = 3;
    form.layers = "101010101";
    form.font = {"Courier New", 8};
    form.land = 0x0000FF00;
    // Position 20 gives 235 ($EB), so FirColor is stored as $EBEBEB. The sea was not edited and
    // keeps its stored value.
    MapFormTrackBarChange(form, false, 20);
    TMapSettingsOutcome outcome = StoreMapSettingsForm(form, settings);
    EXPECT_TRUE(outcome.enableChanged);
    EXPECT_TRUE(outcome.disabled);
    EXPECT_EQ(settings.EnableMap, 0);
    EXPECT_EQ(settings.DefaultRegion, "Germany");
    EXPECT_EQ(settings.MapStartup, "101010101");
    EXPECT_EQ(settings.MapFontName, "Courier New");
    EXPECT_EQ(settings.MapFontSize, 8);
    EXPECT_EQ(settings.LandColor, 0x0000FF00);
    EXPECT_EQ(settings.FirColor, 0x00EBEBEB);
    EXPECT_EQ(settings.SeaColor, 0x00445566);

    // No region chosen, a damaged layer string, no font: the stored values stay.
    form.region = -1;
    form.layers = "10101";
    form.font = {"", 0};
    // EnableMap is already 0 from the first store, so nothing about enabling changes.
    outcome = StoreMapSettingsForm(form, settings);
    EXPECT_FALSE(outcome.enableChanged);
    EXPECT_EQ(settings.DefaultRegion, "Germany");
    EXPECT_EQ(settings.MapStartup, "101010101");
    EXPECT_EQ(settings.MapFontName, "Courier New");
    EXPECT_EQ(settings.MapFontSize, 8);
}

TEST(MapSettingsForm, PreviewShowsLandSeaAndMaskedSectors)
{
    TMapSettingsForm form = LoadMapSettingsForm(Stored(), kRegions, "", {}, "", "");
    MapFormTrackBarChange(form, false, 64);  // $BFBFBF
    MapFormTrackBarChange(form, true, 0);    // white: the mask leaves the map
    test::TMapTestCanvas canvas(90, 60, 0, true);
    // The sea lies below 60 % of the height, so y 50 of 60 is sea. Masked thirds AND their colour
    // with the mask, so the white UIR mask leaves land unchanged.
    PaintMapSettingsPreview(canvas, 90, 60, form);
    EXPECT_EQ(canvas.At(45, 10), form.land);                   // the middle: land
    EXPECT_EQ(canvas.At(45, 50), form.sea);                    // below 60 %: sea
    EXPECT_EQ(canvas.At(10, 50), form.sea & 0x00BFBFBF);       // the FIR third masked
    EXPECT_EQ(canvas.At(80, 5), form.land);                    // the UIR third: white mask
    EXPECT_EQ(canvas.At(30, 30), MapColors::Red);              // the FIR area's edge
    std::vector<std::string> texts;
    for (const auto& r : canvas.Records())
        if (r.op == test::TCanvasOp::Text) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"FIR-ARTCC", "UIR"}));
}

}  // namespace
}  // namespace orvalink
