/*
 * Tests for the map painter, run on a recording fake canvas. Each paint builds a new canvas filled
 * with the sea colour, so its pixels, draw records and text colours can be checked after
 * `TMapPainter::Paint` runs. The fixture shares one world outline, network data, view, history and
 * hit grid across the paints in a test, and `At` asks the grid for the object at a pixel under the
 * current scene load. The scenarios cover coastlines, aircraft icons and labels, headings, FIR
 * fills, airports, marks and weather stations.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "map/MapPainter.h"
#include "tests/map/MapTestData.h"
#include "tests/fakes/MapTestCanvas.h"

namespace orvalink {
namespace {

using test::TCanvasOp;
using test::TCanvasRecord;
using test::TMapTestCanvas;

// Background, land and FIR fill colours used in pixel checks. The FIR and mark fills are expected
// to be combined with land by bitwise AND rather than painted over it.
constexpr TMapColor kLand = 14544622, kSea = 16763541, kFir = 15790320;

// A 360 x 180 paint box shows the world at one degree a pixel:
// x = lon + 180, y = 90 - lat.
class MapPaintTest : public test::MapDataTest {
protected:
    void SetUp() override
    {
        MapDataTest::SetUp();
        // Land from 90W to 0, equator to 45N, with a lake.
        world.points = {{-90000, 0},      {-90000, 45000}, {0, 45000},     {0, 0},
                        {-60000, 10000}, {-60000, 30000}, {-30000, 30000}, {-30000, 10000}};
        // Each polygon gives its first index and point count in `points` and its bounds. The first
        // flag separates the land ring from the lake ring, which has to show sea inside the land.
        world.polygons = {{true, 0, 4, {-90000, 45000, 0, 0}}, {false, 4, 4, {-60000, 30000, -30000, 10000}}};
        scene.data = &data;
        scene.lists = &lists;
        scene.world = &world;
        // The hit grid is allocated larger than any paint box used here, including the 720 x 360
        // one.
        grid.Allocate(800, 600);
        view.SetView(WorldMapRect);
    }

    bool Paint(int width = 360, int height = 180)
    {
        // The canvas is at least 1 x 1 so a zero-size paint still leaves a canvas to inspect. The
        // painter itself still gets the raw width and height.
        canvas = std::make_unique<TMapTestCanvas>(std::max(width, 1), std::max(height, 1), kSea, true);
        return painter.Paint(scene, view, history, *canvas, grid, width, height);
    }
    // Filters the last paint's records by operation, keeping their drawing order.
    std::vector<TCanvasRecord> Ops(TCanvasOp op) const
    {
        std::vector<TCanvasRecord> out;
        for (const TCanvasRecord& r : canvas->Records())
            if (r.op == op) out.push_back(r);
        return out;
    }
    std::vector<TCanvasRecord> TextsIn(TMapColor color) const
    {
        std::vector<TCanvasRecord> out;
        for (const TCanvasRecord& r : Ops(TCanvasOp::Text))
            if (r.font.color == color) out.push_back(r);
        return out;
    }
    // Passing the current `scene.load` makes the grid answer only for cells written under that
    // load.
    TMapObject At(int x, int y) const { return grid.ObjectAt(x, y, scene.load); }

    TNetworkData data;
    TWorkLists lists;
    TWorldMap world;
    TMapScene scene;
    TMapViewState view;
    TMapViewHistory history;
    TMapHitGrid grid;
    TMapPainter painter;
    std::unique_ptr<TMapTestCanvas> canvas;
};

TEST_F(MapPaintTest, WorldLandLakeAndPoles)
{
    ASSERT_TRUE(Paint());
    // The check pixels follow the one-degree mapping. (300, 150) is 120E 60S, which is open sea.
    // (100, 50) is 80W 40N, which is land. (135, 70) is 45W 20N, which falls inside the lake.
    EXPECT_EQ(canvas->At(300, 150), kSea);
    EXPECT_EQ(canvas->At(100, 50), kLand);
    EXPECT_EQ(canvas->At(135, 70), kSea);  // the lake
    EXPECT_EQ(canvas->At(90, 60), MapColors::Blue);  // coast outline
    EXPECT_EQ(history.Count(), 0);
    EXPECT_FALSE(view.MapViewChanged);

    // A view of the ocean skips the land polygons before projecting them.
    view.SetView({60000, 10000, 120000, -20000});
    ASSERT_TRUE(Paint(360, 180));
    EXPECT_TRUE(Ops(TCanvasOp::Polygon).empty());
    // Beyond the poles: a square box shows bands in the button face.
    view.SetView(WorldMapRect);
    // A 180 x 180 box is too tall for the 2:1 world, so strips above and below the map keep the
    // button face colour.
    ASSERT_TRUE(Paint(180, 180));
    EXPECT_EQ(canvas->At(90, 5), MapColors::ButtonFace);
    EXPECT_EQ(canvas->At(90, 175), MapColors::ButtonFace);
}

TEST_F(MapPaintTest, AircraftIconLabelAndHitCells)
{
    AddAirport("BBBB", 20, 50);
    test::AddPilot(data, "DLH1", "20/40", "1", "BBBB");  // due east: image 9
    // The bad position gives this pilot no icon, so exactly one icon is expected.
    test::AddPilot(data, "AFR2", "bad", "1", "BBBB");
    ASSERT_TRUE(Paint());
    const auto icons = Ops(TCanvasOp::Icon);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].iconSet, TMapIconSet::Aircraft);
    EXPECT_EQ(icons[0].icon, 9);
    // DLH1 at 20N 40E maps to pixel (220, 70). The icon is drawn 10 pixels up and left of that, so
    // it is centred on the position.
    EXPECT_EQ(icons[0].points[0], (TMapPoint{210, 60}));
    // The icon's hit cells run from its top-left (210, 60) to its far corner (230, 80). Pixel x
    // 209 lies just outside.
    for (auto [x, y] : {std::pair{210, 60}, std::pair{220, 70}, std::pair{230, 80}})
        EXPECT_EQ(At(x, y), (TMapObject{TMapObjectKind::Aircraft, 1}));
    EXPECT_EQ(At(209, 70), TMapObject{});
    // The callsign sits beside the icon, not on it.
    const auto labels = TextsIn(MapColors::Purple);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "DLH1");
    EXPECT_EQ(labels[0].points[0].y, 80);  // below: y + e, e = 10
    // A reload before the next paint: the old grid answers nothing.
    EXPECT_EQ(grid.ObjectAt(220, 70, scene.load + 1), TMapObject{});
}

TEST_F(MapPaintTest, HeadingsAndIconIndexes)
{
    AddAirport("NNNN", 30, 10);
    AddAirport("WWWW", 10, -170);
    test::AddPilot(data, "N", "10/10", "1", "NNNN");
    // From 170E to 170W is 20 degrees going east over the date line, against 340 going west.
    test::AddPilot(data, "W", "10/170", "1", "WWWW");  // west across the date line is shorter: east
    // A destination with no airport row still yields a heading of 0, as the third estimate shows.
    test::AddPilot(data, "P", "10/10", "1", "ZZZZ");
    test::AddPilot(data, "Q", "11/10", "1", "NNNN");
    data.PreviousPilotCallsigns = {"Q"};
    // Q now sits at 11/10 after being at 10/11: one degree north and one west, which gives 315.
    data.PreviousPilotPositions = {"10/11"};  // moved north-west from there
    EXPECT_DOUBLE_EQ(EstimateHeading(data, 1, -1), 0);
    EXPECT_DOUBLE_EQ(EstimateHeading(data, 2, -1), 90);
    EXPECT_DOUBLE_EQ(EstimateHeading(data, 3, -1), 0);
    EXPECT_DOUBLE_EQ(EstimateHeading(data, 4, 0), 315);
    struct Case {
        double heading;
        int icon;
    };
    // The cases pin the boundaries: 345 maps to 34, 354 to 35, and 355 and above wrap to 0. A
    // negative heading also gives 0.
    for (const Case& c : {Case{0, 0}, Case{90, 9}, Case{345, 34}, Case{354, 35}, Case{355, 0}, Case{356, 0},
                          Case{359.9, 0}, Case{-1, 0}})
        EXPECT_EQ(AircraftIconIndex(c.heading), c.icon) << c.heading;
}

TEST_F(MapPaintTest, ManyCallsignsNeverOverlapIconsOrEachOther)
{
    // 24 pilots on a 4 x 6 grid: latitudes -60, -35, -10 and 15, longitudes -150 to 100 in steps
    // of 50.
    for (int i = 0; i < 24; ++i)
        test::AddPilot(data, "C" + std::to_string(1000 + i), std::to_string(-60 + (i / 6) * 25) + "/" +
                                                              std::to_string(-150 + (i % 6) * 50));
    ASSERT_TRUE(Paint(720, 360));  // two pixels a degree
    const auto labels = TextsIn(MapColors::Purple);
    ASSERT_EQ(labels.size(), 24u);
    // Label boxes go in first, in label order, so index i in `boxes` is label i. The icon boxes
    // follow, 20 pixels square.
    std::vector<std::array<int, 4>> boxes;
    for (const auto& l : labels) {
        const TTextSize s = TMapTestCanvas::MeasureText(l.font, l.text.size());
        boxes.push_back({l.points[0].x, l.points[0].y, l.points[0].x + s.width, l.points[0].y + s.height});
    }
    for (const auto& icon : Ops(TCanvasOp::Icon))
        boxes.push_back({icon.points[0].x, icon.points[0].y, icon.points[0].x + 20, icon.points[0].y + 20});
    auto overlap = [](const std::array<int, 4>& a, const std::array<int, 4>& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    // Each label is tested against every other label and every icon.
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = 0; j < boxes.size(); ++j)
            if (i != j) {
                EXPECT_FALSE(overlap(boxes[i], boxes[j])) << labels[i].text << " and box " << j;
            }
}

TEST_F(MapPaintTest, ViewAcrossTheDateLineDrawsTwoCopies)
{
    test::AddPilot(data, "EAST", "0/175");
    test::AddPilot(data, "WEST", "0/-175");
    // The view runs from 170E to 200E, that is 20W one world on, and 7.5 degrees either side of
    // the equator.
    view.SetView({170000, 7500, 200000, -7500});
    ASSERT_TRUE(Paint(300, 150));  // 100 map units a pixel
    const auto icons = Ops(TCanvasOp::Icon);
    ASSERT_EQ(icons.size(), 2u);
    // 175E is 5000 units right of the left edge, which is pixel x 50. With the 10-pixel icon
    // offset that becomes 40, and the equator at y 75 becomes 65.
    EXPECT_EQ(icons[0].points[0], (TMapPoint{40, 65}));   // 175E in this world
    // 175W is treated as 185000, which lands at pixel x 150, minus 10 for the offset.
    EXPECT_EQ(icons[1].points[0], (TMapPoint{140, 65}));  // 175W one world on
    // The grid cell at the unshifted point belongs to pilot row 2, the WEST copy.
    EXPECT_EQ(At(150, 75), (TMapObject{TMapObjectKind::Aircraft, 2}));
}

TEST_F(MapPaintTest, MannedFirIsFilledOutlinedAndLabelled)
{
    // EDGG spans 5N to 40N and 85W to 5W, which is pixels x 95 to 175 and y 50 to 85. Its label
    // point is 22.5N 45W. EDWW is the thin strip from 41N to 44N.
    test::InstallFirText("EDGG,4,5,-85,40,-5,E-000--,22.5,-45\n5,-85\n40,-85\n40,-5\n5,-5\n"
                         "EDWW,4,41,-85,44,-5,E-000--,42.5,-45\n41,-85\n44,-85\n44,-5\n41,-5\n");
    test::AddController(data, "EDGG_CTR", "EDGG");
    lists.OverviewKeys = {"Germany/EDGG/0/0"};
    lists.OverviewKeyStates = {"1"};
    ASSERT_TRUE(Paint());
    EXPECT_EQ(canvas->At(100, 82), kLand & kFir);      // inside, masked into the land
    EXPECT_EQ(canvas->At(100, 48), kLand);             // the unmanned neighbour stays land
    EXPECT_EQ(canvas->At(95, 70), MapColors::Red);     // west edge outline
    const auto labels = TextsIn(MapColors::Red);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "EDGG");
    EXPECT_EQ(labels[0].font.bold, true);
    // The label point 22.5N 45W rounds to pixel (135, 68), and the grid gives the FIR row there.
    EXPECT_EQ(At(135, 68), (TMapObject{TMapObjectKind::FirSector, 0}));  // the label point

    // An oceanic sector is filled only while its FSS controller is on line.
    ClearFirBoundaries();
    // This sector's definition differs from EDGG only in its code field, and the CTR-versus-FSS
    // checks below show it is treated as oceanic.
    test::InstallFirText("KZNY,4,5,-85,40,-5,K-000o-,22.5,-45\n5,-85\n40,-85\n40,-5\n5,-5\n");
    lists.OverviewKeys = {"USA/KZNY/0/0"};
    data.AtcData[1][acCallsign] = "KZNY_CTR";
    data.AtcData[1][acPositionCode] = "KZNY";
    ASSERT_TRUE(Paint());
    EXPECT_EQ(canvas->At(100, 82), kLand);
    data.AtcData[1][acCallsign] = "KZNY_FSS";
    ASSERT_TRUE(Paint());
    EXPECT_EQ(canvas->At(100, 82), kLand & kFir);
    ASSERT_EQ(TextsIn(MapColors::Red).size(), 1u);
    EXPECT_EQ(TextsIn(MapColors::Red)[0].text, "KZNY Oceanic");
    EXPECT_EQ(At(135, 68).kind, TMapObjectKind::OceanicSector);
}

TEST_F(MapPaintTest, AirportsTowersAndGroundCountsNearTheEdges)
{
    scene.layers = TMapLayers::FromString("111110011");
    // 89N 179W maps to (1, 1), so any box drawn around it is clipped by the top-left corner.
    AddAirport("EDGE", 89, -179);       // pixel (1, 1)
    AddAirport("TOWR", 20, 20);
    AddAirport("ZERO", 10, 10);
    AirportTimeZones.back() = "0";      // not drawn
    test::AddController(data, "TOWR_TWR", "TOWR");
    test::AddController(data, "TOWR_APP", "TOWR");
    test::AddPilot(data, "DEP1", "89/-179", "2");
    data.PilotData[1][pcDeparture] = "EDGE";
    ASSERT_TRUE(Paint());
    EXPECT_EQ(At(0, 1), (TMapObject{TMapObjectKind::Departures, 0}));  // ground box over the airport square
    EXPECT_EQ(At(8, 1), (TMapObject{TMapObjectKind::Airport, 0}));
    // TOWR at 20N 20E is pixel (200, 70). The tower hit cell is up and left of it, where the
    // toolbar icon is drawn at (184, 54).
    EXPECT_EQ(At(192, 55), (TMapObject{TMapObjectKind::Tower, 1}));
    bool tower = false, ring = false;
    for (const auto& r : canvas->Records()) {
        // ZERO at (190, 80) would put its square's corner at (188, 78). That record must not
        // appear.
        EXPECT_FALSE(r.op == TCanvasOp::Rectangle && (r.points[0] == TMapPoint{188, 78}));  // ZERO is skipped
        tower |= r.op == TCanvasOp::Icon && r.iconSet == TMapIconSet::Toolbar && r.icon == 12 &&
                 r.points[0] == TMapPoint{184, 54};
        ring |= r.op == TCanvasOp::Ellipse && r.pen.color == MapColors::Teal && r.points[0] == TMapPoint{199, 69};
    }
    EXPECT_TRUE(tower);
    EXPECT_TRUE(ring);  // 0.7 degree at 1000 a pixel: radius 1
    ASSERT_EQ(TextsIn(MapColors::Olive).size(), 1u);
    EXPECT_EQ(TextsIn(MapColors::Olive)[0].text, "TOWR");
    ASSERT_EQ(TextsIn(MapColors::Teal).size(), 1u);
    EXPECT_EQ(TextsIn(MapColors::Teal)[0].text, "TOWR");
}

TEST_F(MapPaintTest, CountsCoverTheWholeAirportList)
{
    // 7000 airports on a 100 x 70 grid. The last one, X6999, sits at 39N 106E.
    for (int i = 0; i < 7000; ++i) AddAirport("X" + std::to_string(i), -60 + (i % 100), -170 + (i / 100) * 4);
    test::AddPilot(data, "LATE", "1/1", "3");
    data.PilotData[1][pcDestination] = "X6999";
    scene.layers = TMapLayers::FromString("101000000");
    ASSERT_TRUE(Paint());
    const auto icons = Ops(TCanvasOp::Icon);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].iconSet, TMapIconSet::GroundCount);
    EXPECT_EQ(icons[0].icon, 2);
    // X6999 gives x = 106 + 180 = 286 and y = 90 - 39 = 51. Its arrivals box is hit 5 pixels
    // below.
    const TMapPoint p{-170 + 69 * 4 + 180, 90 - 39};
    EXPECT_EQ(At(p.x, p.y + 5), (TMapObject{TMapObjectKind::Arrivals, 6999}));
}

TEST_F(MapPaintTest, MarksAndTheirChecks)
{
    AddAirport("MARK", 0, 0);
    test::AddPilot(data, "SEL1", "10/10");
    // The test's mark values show the ranges: 1 and up select pilot rows, 10000 selects airport 0,
    // and 30000 selects control code 0 in the next test.
    data.MapMark = 2;  // no such row
    ASSERT_TRUE(Paint());
    EXPECT_TRUE(Ops(TCanvasOp::Ellipse).empty());
    data.MapMark = 1;
    ASSERT_TRUE(Paint());
    ASSERT_EQ(Ops(TCanvasOp::Ellipse).size(), 2u);  // yellow disc, magenta ring
    // SEL1 at 10N 10E is pixel (190, 80), so the disc's top-left corner at (175, 65) means a
    // radius of 15.
    EXPECT_EQ(Ops(TCanvasOp::Ellipse)[0].points[0], (TMapPoint{175, 65}));
    EXPECT_EQ(TextsIn(MapColors::Magenta).at(0).text, "SEL1");
    data.MapMark = 10000;
    ASSERT_TRUE(Paint());
    EXPECT_EQ(TextsIn(MapColors::Magenta).at(0).text, "MARK");
    data.MapMark = 10001;  // past the airport list
    ASSERT_TRUE(Paint());
    EXPECT_TRUE(TextsIn(MapColors::Magenta).empty());
    data.MapMark = 50000;
    // Only row 1 exists, so the out-of-range 5 and the negative -3 add no labels.
    scene.selectedPilotRows = {1, 5, -3};
    ASSERT_TRUE(Paint());
    EXPECT_EQ(TextsIn(MapColors::Magenta).size(), 1u);
}

TEST_F(MapPaintTest, MarkedAreaMatchesWholeCodes)
{
    test::InstallFirText("EDGG,4,5,-85,40,-5,E-000--,22.5,-45\n5,-85\n40,-85\n40,-5\n5,-5\n"
                         "DGG,4,41,-85,44,-5,D-000--,42.5,-45\n41,-85\n44,-85\n44,-5\n41,-5\n");
    ControlCodes = {"EDGG"};
    ControlAltCodes = {""};
    data.MapMark = 30000;
    ASSERT_TRUE(Paint());
    EXPECT_EQ(canvas->At(100, 82), kLand & MapColors::Yellow);
    EXPECT_EQ(canvas->At(100, 48), kLand);  // "DGG" is not part of "EDGG"
    data.MapMark = 30001;                    // no such position
    ASSERT_TRUE(Paint());
    EXPECT_EQ(canvas->At(100, 82), kLand);
}

TEST_F(MapPaintTest, NothingToPaintChangesNothing)
{
    test::AddPilot(data, "DLH1", "20/40");
    ASSERT_TRUE(Paint());
    const TMapViewState before = view;
    view.SetView(WorldMapRect);
    // Either zero dimension makes `Paint` return false before anything is drawn or the grid is
    // rewritten.
    EXPECT_FALSE(Paint(0, 180));
    EXPECT_FALSE(Paint(360, 0));
    EXPECT_TRUE(canvas->Records().empty());
    EXPECT_EQ(At(220, 70), (TMapObject{TMapObjectKind::Aircraft, 1}));  // the last paint's grid stands
    // One history entry is expected exactly when the view had changed before this call.
    EXPECT_EQ(history.Count(), before.MapViewChanged ? 1 : 0);
    EXPECT_TRUE(view.MapViewChanged);
}

TEST_F(MapPaintTest, WeatherModeDrawsStationsOnlyForMetarSources)
{
    AddAirport("EDDF", 50, 8);
    scene.weather.weatherMode = true;
    scene.weather.labelMode = 1;
    TMapWeatherItem item;
    item.stationText = "EDDF 121200Z";
    item.image = 3;
    // Only sub-image 5 is drawn beside the main image; the -1 entries draw nothing.
    item.subImages = {-1, 5, -1};
    // The second item has no airport row, so it draws no text, icon or hit cell.
    scene.weather.items = {item, TMapWeatherItem{"ZZZZ", 1, {-1, -1, -1}}};
    ASSERT_TRUE(Paint());
    // EDDF at 50N 8E is pixel (188, 40).
    EXPECT_EQ(At(188, 40), (TMapObject{TMapObjectKind::WeatherStation, 0}));
    const auto texts = TextsIn(MapColors::Red);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "EDDF");
    const auto icons = Ops(TCanvasOp::Icon);
    ASSERT_EQ(icons.size(), 2u);
    // The main image sits 16 pixels left of and above the station. The sub-image is one step
    // further right.
    EXPECT_EQ(icons[0].points[0], (TMapPoint{172, 24}));
    EXPECT_EQ(icons[1].points[0], (TMapPoint{188, 24}));
    scene.weather.source = 3;  // a TAF source
    ASSERT_TRUE(Paint());
    EXPECT_TRUE(Ops(TCanvasOp::Icon).empty());
    EXPECT_EQ(At(188, 40), TMapObject{});
}

}  // namespace
}  // namespace orvalink
