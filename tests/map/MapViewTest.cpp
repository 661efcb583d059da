/*
 * Checks the map's view arithmetic without a window: projection to pixels and its clamping,
 * fitting a view to a paint box, the scroll bars, the Back/Forward history and world copies, then
 * region, airport, FIR, country and flight zoom rectangles. Views are in thousandths of a degree,
 * so WorldMapRect spans -180000 to 180000 across. The region tests fill the global reference data
 * themselves through MapDataTest.
 */
#include <gtest/gtest.h>

#include "map/MapRegions.h"
#include "map/MapView.h"
#include "tests/map/MapTestData.h"

namespace orvalink {
namespace {

using test::MapDataTest;

// A failed fit is reported, but the state is still returned so the caller's own checks run.
TMapViewState Fitted(const TMapRect& view, int width, int height)
{
    TMapViewState s;
    s.SetView(view);
    EXPECT_TRUE(FitViewToPaintBox(s, width, height));
    return s;
}

TEST(MapProjectionTest, RoundTripsAndClampsToTwiceTheScreen)
{
    TMapProjection p;
    p.view = {-16400, 72400, 58400, 27500};
    p.scale = 93.5;
    p.width = 800;
    p.height = 480;
    p.screenWidth = 1024;
    for (const TMapPoint& pixel : {TMapPoint{0, 0}, TMapPoint{1, 1}, TMapPoint{400, 240}, TMapPoint{799, 479}}) {
        const TMapPoint geo = p.ScreenToGeo(pixel.x, pixel.y);
        EXPECT_EQ(p.GeoToScreen(geo.x, geo.y), pixel);
    }
    // Ties go to the even pixel.
    TMapProjection half = p;
    // At scale 2 the offsets 1, 3 and 5 fall at 0.5, 1.5 and 2.5 pixels, which round half to even
    // as 0, 2 and 2.
    half.scale = 2;
    EXPECT_EQ(half.GeoToScreen(-16400 + 1, 72400).x, 0);
    EXPECT_EQ(half.GeoToScreen(-16400 + 3, 72400).x, 2);
    EXPECT_EQ(half.GeoToScreen(-16400 + 5, 72400).x, 2);
    // Far off the view the pixel is held at 2048, twice the 1024-pixel screen width, in each
    // direction.
    const TMapPoint far = p.GeoToScreen(540000, -300000);
    EXPECT_EQ(far, (TMapPoint{2048, 2048}));
    EXPECT_TRUE(p.IsClamped(far.x));
    EXPECT_EQ(p.GeoToScreen(-540000, 300000), (TMapPoint{-2048, -2048}));
    EXPECT_TRUE(p.IsInsideMap(1, 1));
    EXPECT_TRUE(p.IsInsideMap(800, 480));
    EXPECT_FALSE(p.IsInsideMap(0, 5));
    EXPECT_FALSE(p.IsInsideMap(801, 5));
}

TEST(MapFitTest, WorldInWideAndSquareBoxes)
{
    // 360000 units over 800 pixels is 450 a pixel, and 180000 over 400 pixels is also 450, so the
    // world fits exactly and the view is unchanged.
    TMapViewState wide = Fitted(WorldMapRect, 800, 400);
    EXPECT_DOUBLE_EQ(wide.MapScale, 450);
    EXPECT_EQ(wide.MapView, WorldMapRect);
    EXPECT_TRUE(wide.MapViewChanged);  // cleared only when the paint records it
    EXPECT_EQ(wide.HScroll, (TScrollBarState{0, 360, 360, 0, 18, 120}));
    EXPECT_EQ(wide.VScroll, (TScrollBarState{0, 180, 180, 0, 9, 60}));

    // A square box takes the larger scale, 360000 / 400 = 900, and the view grows to 360000 tall
    // about the equator.
    TMapViewState square = Fitted(WorldMapRect, 400, 400);
    EXPECT_DOUBLE_EQ(square.MapScale, 900);
    EXPECT_EQ(square.MapView, (TMapRect{-180000, 180000, 180000, -180000}));
}

TEST(MapFitTest, WrapsAtTheDateLineAndBoundsAtThePoles)
{
    struct Case {
        TMapRect in, out;
    };
    const Case cases[] = {
        {{170000, 15000, 200000, 0}, {170000, 15000, 200000, 0}},          // date line in the middle: kept
        {{190000, 30000, 250000, 0}, {-170000, 30000, -110000, 0}},        // wholly east: one world back
        {{-250000, 30000, -190000, 0}, {110000, 30000, 170000, 0}},        // wholly west: one world on
        {{-560000, 30000, -100000, 0}, {-200000, 30000, 260000, 0}},       // past the wrap limit
        {{1100000, 30000, 1160000, 0}, {20000, 30000, 80000, 0}},          // three worlds east: three back
        {{-1000000, 30000, -940000, 0}, {80000, 30000, 140000, 0}},        // three worlds west: three on
        {{0, 100000, 400000, -100000}, {0, 90000, 400000, -110000}},       // taller than the world: +-90, then refit
        {{0, 95000, 20000, 85000}, {0, 90000, 20000, 80000}},              // over the north pole: moved down
        {{0, -85000, 20000, -95000}, {0, -80000, 20000, -90000}},          // under the south pole: moved up
    };
    for (const Case& c : cases) {
        // The box is two pixels per degree of the input's width and height, so its proportions
        // match and the fit only wraps or moves the view.
        const TMapViewState s = Fitted(c.in, 2 * (c.in.Right - c.in.Left) / 1000,
                                       2 * (c.in.Top - c.in.Bottom) / 1000);
        if (c.in.Top - c.in.Bottom > 180000) {
            // Bounded to the poles first; the second centring restores the box's proportions.
            EXPECT_EQ(s.MapView.Left, 0);
            EXPECT_EQ(s.MapView.Right, 400000);
            EXPECT_EQ(s.MapView.Top - s.MapView.Bottom, 200000);
            continue;
        }
        EXPECT_EQ(s.MapView, c.out) << c.in.Left << " " << c.in.Top;
    }
}

TEST(MapFitTest, NothingToPaintLeavesTheStateAlone)
{
    TMapViewState s;
    s.SetView({1000, 2000, 1000, 2000});
    const TMapViewState before = s;
    EXPECT_FALSE(FitViewToPaintBox(s, 800, 600));
    EXPECT_EQ(s.MapView, before.MapView);
    EXPECT_EQ(s.MapScale, before.MapScale);

    s.SetView(WorldMapRect);
    // A box with no width or height is refused as well; the scale is still 0 because no fit has
    // succeeded on this state.
    EXPECT_FALSE(FitViewToPaintBox(s, 0, 600));
    EXPECT_FALSE(FitViewToPaintBox(s, 800, 0));
    EXPECT_EQ(s.MapView, WorldMapRect);
    EXPECT_EQ(s.MapScale, 0);

    // A span below the minimum is raised to it about its centre.
    s.SetView({1000, 2005, 1004, 2000});
    ASSERT_TRUE(FitViewToPaintBox(s, 100, 100));
    EXPECT_EQ(s.MapView.Right - s.MapView.Left, kMinimumMapSpan);
    EXPECT_EQ(s.MapView.Top - s.MapView.Bottom, kMinimumMapSpan);
    EXPECT_GT(s.MapScale, 0);
}

TEST(MapScrollTest, BarsMoveTheViewAndOnlyTheLastEventSetsIt)
{
    TMapViewState s = Fitted({-16400, 72400, 58400, 27500}, 748, 449);
    s.MapViewChanged = false;
    const int width = s.MapView.Right - s.MapView.Left;
    const int height = s.MapView.Top - s.MapView.Bottom;
    // Bar position 190 is 190 - 180 = 10 degrees east, so Left becomes 10000; false leaves the
    // changed flag alone.
    HorizontalScroll(s, 190, false);
    EXPECT_EQ(s.MapView.Left, 10000);
    EXPECT_EQ(s.MapView.Right - s.MapView.Left, width);
    EXPECT_FALSE(s.MapViewChanged);
    // Position 30 is 90 - 30 = 60 degrees north for Top, and true, the last event of a scroll,
    // sets the flag.
    VerticalScroll(s, 30, true);
    EXPECT_EQ(s.MapView.Top, 60000);
    EXPECT_EQ(s.MapView.Top - s.MapView.Bottom, height);
    EXPECT_TRUE(s.MapViewChanged);

    // Steps of a held arrow go on past the bar's end; the view turns back by
    // whole worlds, and the bar's position with it, for the next step.
    for (const int position : {180 + 40 * 25, 180 - 40 * 25}) {
        HorizontalScroll(s, position, false);
        EXPECT_GE(s.MapView.Left, -180000) << position;
        EXPECT_LE(s.MapView.Left, 180000) << position;
        // For 1180 the raw Left would be 1000000; three worlds back gives -80000, inside +-180000,
        // and the bar moves to -80 + 180 = 100. For -820 three worlds are added: 80000, bar 260.
        EXPECT_EQ(((s.MapView.Left - (position - 180) * 1000LL) % 360000 + 360000) % 360000, 0) << position;
        EXPECT_EQ(s.HScroll.Position, s.MapView.Left / 1000 + 180) << position;
        EXPECT_EQ(s.MapView.Right - s.MapView.Left, width);
    }

    // A view beyond both poles ignores the vertical bar.
    TMapViewState tall = Fitted(WorldMapRect, 400, 400);
    VerticalScroll(tall, 10, true);
    EXPECT_EQ(tall.MapView.Top, 180000);
}

TEST(MapHistoryTest, BackThenNewViewKeepsTheEntriesAhead)
{
    const TMapRect a{1, 2, 3, 0}, b{10, 20, 30, 0}, c{100, 200, 300, 0}, d{7, 8, 9, 0};
    TMapViewHistory h;
    EXPECT_FALSE(h.CanGoBack());
    h.Record(a);
    EXPECT_FALSE(h.CanGoBack());  // the start view is entry 0
    h.Record(b);
    h.Record(c);
    TMapRect shown;
    ASSERT_TRUE(h.Back(shown));
    ASSERT_TRUE(h.Back(shown));
    EXPECT_EQ(shown, a);
    EXPECT_FALSE(h.Back(shown));
    h.Record(d);
    // Count is the last index: four entries a, d, b, c give 3. d goes in just after the position
    // Back reached, ahead of b and c, without replacing them.
    ASSERT_EQ(h.Count(), 3);
    EXPECT_EQ(h.Entry(0), a);
    EXPECT_EQ(h.Entry(1), d);
    EXPECT_EQ(h.Entry(2), b);
    EXPECT_EQ(h.Entry(3), c);
    EXPECT_EQ(h.Position(), 1);
    ASSERT_TRUE(h.Forward(shown));
    EXPECT_EQ(shown, b);
    ASSERT_TRUE(h.Forward(shown));
    EXPECT_EQ(shown, c);
    EXPECT_FALSE(h.Forward(shown));
}

TEST(MapHistoryTest, FullHistoryOverwritesItsLastEntry)
{
    TMapViewHistory h;
    // Sixty records against a history whose last index is 50: once full, each new record
    // overwrites entry 50, so it ends as the 60th (Left 59) while entry 49 keeps its own.
    for (int i = 0; i < 60; ++i) h.Record({i, 1, i + 1, 0});
    EXPECT_EQ(h.Count(), 50);
    EXPECT_EQ(h.Position(), 50);
    EXPECT_EQ(h.Entry(49).Left, 49);
    EXPECT_EQ(h.Entry(50).Left, 59);

    // Recording happens only for a newly set view, and clears the flag.
    TMapViewState s;
    s.MapView = {5, 6, 7, 0};
    TMapViewHistory fresh;
    // MapView was assigned directly, so the changed flag is not set and nothing is recorded: Count
    // stays -1.
    RecordViewHistory(s, fresh);
    EXPECT_EQ(fresh.Count(), -1);
    s.SetView({5, 6, 7, 0});
    RecordViewHistory(s, fresh);
    EXPECT_EQ(fresh.Count(), 0);
    EXPECT_FALSE(s.MapViewChanged);
}

TEST(MapWorldCopiesTest, ViewsAcrossTheDateLineDrawTwice)
{
    // 170000..200000 crosses the date line and is drawn as copies 1 and 2; the same span west of
    // -180000 starts at copy 0; the whole world is copy 1 alone.
    EXPECT_EQ(WorldCopiesOf({170000, 10, 200000, 0}).first, 1);
    EXPECT_EQ(WorldCopiesOf({170000, 10, 200000, 0}).last, 2);
    EXPECT_EQ(WorldCopiesOf({-200000, 10, -170000, 0}).first, 0);
    EXPECT_EQ(WorldCopiesOf(WorldMapRect).first, 1);
    EXPECT_EQ(WorldCopiesOf(WorldMapRect).last, 1);
}

class MapRegionsTest : public MapDataTest {};

TEST_F(MapRegionsTest, RegionListAndDefaultRegion)
{
    // Duplicates go and the countries sort without regard to case after the eight region headings
    // at 0..7, so four names give 11 entries.
    const auto list = BuildMapRegionList({"Germany", "Austria", "Germany", "belgium"});
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[0], "--  the World");
    EXPECT_EQ(list[4], "-- Europe");
    EXPECT_EQ(list[8], "Austria");
    EXPECT_EQ(list[9], "belgium");
    EXPECT_EQ(list[10], "Germany");
    EXPECT_EQ(RegionRect(list, 4), (TMapRect{-16400, 72400, 58400, 27500}));
    EXPECT_EQ(RegionRect(list, 6), (TMapRect{90000, 5000, 187000, -52000}));

    std::string region = "Germany";
    EXPECT_EQ(DefaultRegionPosition(list, region), 10);
    // An unknown region falls back to entry 0, and the caller's string is rewritten to that entry.
    region = "Atlantis";
    EXPECT_EQ(DefaultRegionPosition(list, region), 0);
    EXPECT_EQ(region, "--  the World");
}

TEST_F(MapRegionsTest, AirportAndFlightZoomRectangles)
{
    AddAirport("EDDF", 50.033333, 8.570556);
    AddAirport("XBAD", 91.0, 8.0);
    TNetworkData data;
    test::AddPilot(data, "DLH1", "50.5/8.25");
    // EDDF rounds to (8571, 50033) in map units; the rectangle is that point +- 1500 each way.
    EXPECT_EQ(GetAirportZoomRect(data, "EDDF", 1500), (TMapRect{7071, 51533, 10071, 48533}));
    // A number selects a pilot row instead: row 1, DLH1 at 8.25E 50.5N, +- 7000 gives 1250..15250
    // and 43500..57500.
    EXPECT_EQ(GetAirportZoomRect(data, "1", 7000), (TMapRect{1250, 57500, 15250, 43500}));
    // Unknown code, an airport at latitude 91, and pilot numbers that are absent or out of range
    // all fall back to the world.
    for (const char* key : {"ZZZZ", "XBAD", "2", "0", "-1", "99999"})
        EXPECT_EQ(GetAirportZoomRect(data, key, 1500), WorldMapRect) << key;
}

TEST_F(MapRegionsTest, FirBoundsAcrossTheDateLineAndCountries)
{
    test::InstallFirText(
        "NZZO,3,-10,170,10,180,Y-000--,0,175\n-10,170\n10,170\n10,180\n"
        "NFFF,3,-10,-180,10,-170,Y-000--,0,-175\n-10,-180\n10,-180\n10,-170\n"
        "EGTT,3,50,-5,55,2,E-000--,52,0\n50,-5\n55,-5\n55,2\n");
    // N/ matches NZZO and NFFF; NFFF lies just west of the date line and is taken one world east,
    // so the union is 170E to 190E rather than the whole globe.
    EXPECT_EQ(GetFirBounds("N/", 0), (TMapRect{170000, 10000, 190000, -10000}));
    EXPECT_EQ(GetFirBounds("", 0.1), WorldMapRect);
    EXPECT_EQ(GetFirBounds("KZ/", 0.1), WorldMapRect);
    // Margin: round(max(7000, 5000) x 0.1) = 700 on every side.
    EXPECT_EQ(GetFirBounds("EG/", 0.1), (TMapRect{-5700, 55700, 2700, 49300}));
    EXPECT_EQ(GetCountryZoomRect("United Kingdom", 0.5), (TMapRect{-13000, 61000, 8000, 48000}));
    // The name appears twice with the same code; the rectangle is NZZO's box alone, and Fiji's
    // NFFF is not taken in.
    CountryNames = {"New Zealand", "Fiji", "New Zealand"};
    CountryCodes = {"NZ", "NF", "NZ"};
    EXPECT_EQ(GetCountryZoomRect("New Zealand", 0), (TMapRect{170000, 10000, 180000, -10000}));
}

TEST_F(MapRegionsTest, SelectedFlightsBounds)
{
    TNetworkData data;
    // Row 2 has an unreadable latitude, row 3 lies at 95N and row 7 does not exist, so only row 1
    // counts.
    test::AddPilot(data, "A", "10/20");
    test::AddPilot(data, "B", "bad/20");
    test::AddPilot(data, "C", "95/20");
    // One flight: a 15-degree square around it, then 1% margin (150) and the poles.
    EXPECT_EQ(GetSelectedFlightsBounds(data, {1, 2, 3, 7}, 0.01), (TMapRect{12350, 17650, 27650, 2350}));
    EXPECT_EQ(GetSelectedFlightsBounds(data, {2, 3}, 0.01), WorldMapRect);
    test::AddPilot(data, "D", "89/-179");
    test::AddPilot(data, "E", "-89/179");
    // Across the date line is narrower: 179E to 181E.
    EXPECT_EQ(GetSelectedFlightsBounds(data, {4, 5}, 0), (TMapRect{179000, 89000, 181000, -89000}));
}

}  // namespace
}  // namespace orvalink
