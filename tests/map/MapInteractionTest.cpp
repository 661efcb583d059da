// The mouse on a fixed view: each mode's gestures (button down at a pixel,
// moves, button up) checked against the new view, the rubber drawing, the
// hint and the object chosen, over a grid the painter really wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/ReferenceData.h"
#include "map/MapHints.h"
#include "map/MapInteraction.h"
#include "map/MapPainter.h"
#include "tests/fakes/MapTestCanvas.h"
#include "tests/map/MapTestData.h"

namespace orvalink {
namespace {

using test::TCanvasOp;
using test::TCanvasRecord;
using test::TMapTestCanvas;

constexpr TMapColor kSea = 16763541;
constexpr TMapColor kOverlayBackground = 0x00123456;

// Forwards to the window's overlay surface, which keeps what was drawn.
class OverlayProxy : public IMapCanvas {
public:
    explicit OverlayProxy(TMapTestCanvas& target) : t_(target) {}
    void SetPen(const TMapPen& pen) override { t_.SetPen(pen); }
    void SetBrush(const TMapBrush& brush) override { t_.SetBrush(brush); }
    void SetFont(const TMapFont& font) override { t_.SetFont(font); }
    void Polygon(const TMapPoint* p, int n) override { t_.Polygon(p, n); }
    void Polyline(const TMapPoint* p, int n) override { t_.Polyline(p, n); }
    void Rectangle(int l, int t, int r, int b) override { t_.Rectangle(l, t, r, b); }
    void Ellipse(int l, int t, int r, int b) override { t_.Ellipse(l, t, r, b); }
    void TextOut(int x, int y, const std::string& text) override { t_.TextOut(x, y, text); }
    TTextSize TextExtent(const std::string& text) override { return t_.TextExtent(text); }
    void Pixel(int x, int y, TMapColor c) override { t_.Pixel(x, y, c); }
    void DrawIcon(TMapIconSet set, int i, int x, int y) override { t_.DrawIcon(set, i, x, y); }

private:
    TMapTestCanvas& t_;
};

// The map window as the tests see it: paints through the real painter and
// writes down everything the interaction asks for.
class FakeMapWindow : public IMapWindow {
public:
    FakeMapWindow(int width, int height, TMapScene& scene, TMapViewState& view, TMapHitGrid& grid,
                  TMapInteraction& interaction)
        : width_(width), height_(height), scene_(scene), view_(view), grid_(grid), interaction_(interaction),
          overlay(width, height, kOverlayBackground, true)
    {
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Repaint() override { ++repaintsAsked; }
    void RepaintNow() override
    {
        ++repaintsNow;
        Paint();
    }
    void Paint()
    {
        TMapTestCanvas canvas(width_, height_, kSea, false);
        ASSERT_TRUE(painter_.Paint(scene_, view_, history_, canvas, grid_, width_, height_));
        interaction_.Painted(scene_);
        overlay.Clear(kOverlayBackground);
        overlay.ClearRecords();
    }
    std::unique_ptr<IMapCanvas> Overlay() override { return std::make_unique<OverlayProxy>(overlay); }
    void Beep() override { ++beeps; }
    void SetCursor(TMapCursor c) override { cursor = c; }
    void SetFormCursor(TMapCursor c) override { formCursor = c; }
    void SetHint(const std::string& text, bool show) override
    {
        hint = text;
        hintShown = show;
    }
    void SetPositionText(const std::string& text) override { position = text; }
    void OpenFlightDetails(int row, const std::string& callsign) override { opened.push_back("flight " + std::to_string(row) + " " + callsign); }
    void OpenAtcDetails(int row, const std::string& callsign) override { opened.push_back("atc " + std::to_string(row) + " " + callsign); }
    void ShowDecodedMetar(int item, const std::string& station, int x, int y, bool right, bool lower) override
    {
        opened.push_back("metar " + std::to_string(item) + " " + station + " " + std::to_string(x) + "," +
                         std::to_string(y) + (right ? " right" : " left") + (lower ? " lower" : " upper"));
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    std::vector<TCanvasRecord> OverlayOps(TCanvasOp op) const
    {
        std::vector<TCanvasRecord> out;
        for (const TCanvasRecord& r : overlay.Records())
            if (r.op == op) out.push_back(r);
        return out;
    }
    bool OverlayUntouched() const
    {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (overlay.At(x, y) != kOverlayBackground) return false;
        return true;
    }

    int width_, height_;
    TMapScene& scene_;
    TMapViewState& view_;
    TMapHitGrid& grid_;
    TMapInteraction& interaction_;
    TMapPainter painter_;
    TMapViewHistory history_;
    TMapTestCanvas overlay;
    int repaintsAsked = 0, repaintsNow = 0, beeps = 0;
    TMapCursor cursor = TMapCursor::Default, formCursor = TMapCursor::Default;
    std::string hint, position;
    bool hintShown = false;
    std::vector<std::string> opened, messages;
};

// A 360 x 180 paint box shows the world at one degree a pixel:
// x = lon + 180, y = 90 - lat.
class MapInteractionTest : public test::MapDataTest {
protected:
    void SetUp() override
    {
        MapDataTest::SetUp();
        scene.data = &data;
        scene.lists = &lists;
        scene.world = &world;
        scene.layers = TMapLayers::FromString("101111110");
        grid.Allocate(800, 600);
        Resize(360, 180);
        view.SetView(WorldMapRect);
    }
    void Resize(int width, int height)
    {
        window = std::make_unique<FakeMapWindow>(width, height, scene, view, grid, interaction);
    }
    TMapMouseTarget Target() { return {view, grid, 1024}; }
    void Paint() { window->Paint(); }
    void Down(int x, int y, TMapModifiers m = {}) { interaction.MouseDown(Target(), scene, *window, x, y, m); }
    void Move(int x, int y, bool left = true) { interaction.MouseMove(Target(), scene, *window, x, y, left); }
    void Up(int x, int y) { interaction.MouseUp(Target(), *window, x, y); }
    void Mode(TMapMouseMode mode) { interaction.SetMode(mode, *window); }
    std::string HintAt(int x, int y)
    {
        Move(x, y, false);
        return window->hintShown ? window->hint : "<off>";
    }

    // Airports, traffic, controllers and three sectors around the world.
    void Populate()
    {
        AddAirport("AAAA", 10, 10);    // pixel (190, 80)
        AddAirport("BBBB", 40, 60);    // (240, 50)
        AddAirport("CCCC", -30, -100);  // (80, 120)
        AirportNames[0] = "Alpha Intl";
        CountryCodes = {"AA", "ED", "LF"};
        CountryNames = {"Alphaland", "Germany", "France"};
        ControlCodes = {"EDGG", "EDMM", "LFFF"};
        ControlNames = {"Langen", "Munich", "Paris"};
        ControlAltCodes = {"", "", ""};
        ControlAliases = {"", "", ""};
        UirCodes = {"EUUU"};
        UirNames = {"Upper"};
        UirMembers = {"EDGG+EDMM"};
        test::InstallFirText("EDGG,4,-60,100,-40,140,E-000--,-50,120\n-60,100\n-40,100\n-40,140\n-60,140\n"
                             "EDMM,4,40,-170,60,-130,E-000--,50,-150\n40,-170\n60,-170\n60,-130\n40,-130\n"
                             "LFFF,4,-30,-170,-10,-150,L-000--,-20,-160\n-30,-170\n-10,-170\n-10,-150\n-30,-150\n");
        auto pilot = [&](const char* callsign, const char* position, const char* status, const char* dep,
                         const char* dest, const char* name) {
            const int row = test::AddPilot(data, callsign, position, status, dest);
            data.PilotData[static_cast<std::size_t>(row)][pcDeparture] = dep;
            data.PilotData[static_cast<std::size_t>(row)][pcName] = name;
            return row;
        };
        pilot("PIL1", "20/-40", "1", "AAAA", "BBBB", "Ann");  // (140, 70)
        data.PilotData[1][pcAltitude] = "35049";
        data.PilotData[1][pcGroundSpeed] = "450";
        pilot("PIL2", "10/10", "2", "AAAA", "CCCC", "Bob");
        pilot("PIL3", "10/10", "3", "BBBB", "AAAA", "Cid");
        pilot("PIL4", "10/10", "4", "AAAA", "", "Dee");
        auto atc = [&](const char* callsign, const char* code, const char* text, const char* name) {
            const int row = test::AddController(data, callsign, code);
            auto& cells = data.AtcData[static_cast<std::size_t>(row)];
            cells[acPositionText] = text;
            cells[acName] = name;
            cells[acFrequency] = "118.100";
            cells[acRating] = "3";
            return row;
        };
        atc("AAAA_TWR", "AAAA", "Alpha Tower", "Tom");    // 1
        atc("AAAA_GND", "AAAA", "Alpha Ground", "Gus");   // 2
        atc("CCCC_APP", "CCCC", "Charlie Approach", "Amy");  // 3
        atc("EDGG_CTR", "EDGG", "Langen Radar", "Lee");   // 4
        atc("EUUU_CTR", "EUUU", "Upper Control", "Uma");  // 5
        atc("AAAA_TWR2_TWR", "AAAA", "Alpha Tower 2", "Ted");  // 6
        lists.OverviewKeys = {"Germany/EDGG/0/0", "Germany/EDMM/0/0"};
        lists.OverviewKeyStates = {"1", "2"};
        scene.formatAtcLevel = [](const std::string& rating) { return "L" + rating; };
    }

    TNetworkData data;
    TWorkLists lists;
    TWorldMap world;
    TMapScene scene;
    TMapViewState view;
    TMapHitGrid grid;
    TMapInteraction interaction;
    std::unique_ptr<FakeMapWindow> window;
};

TEST_F(MapInteractionTest, ZoomAtPointKeepsSpansAndRefusesWhatCannotBeShown)
{
    struct Case {
        TMapRect before;
        int x, y;
        double factor;
        bool done;
        TMapRect after;
    };
    // Scale 1000: pixel (x, y) is (x - 180, 90 - y) degrees on the world view.
    const Case cases[] = {
        {WorldMapRect, 180, 90, 0.8, true, {-144000, 72000, 144000, -72000}},
        {WorldMapRect, 190, 80, 1.25, true, {-180000, 100000, 200000, -80000}},  // capped at 380 x 180
        // Zooming out from 320 degrees gives the widest view.
        {{-160000, 90000, 160000, -90000}, 180, 90, 1.25, true, {-190000, 90000, 190000, -90000}},
        // A span would fall below 20 while the view has a span of exactly 20.
        {{0, 30, 20, 0}, 180, 90, 0.8, false, {0, 30, 20, 0}},
        // 21 x 30: width 20, the height keeps the proportion round(24 x 20 / 17).
        {{0, 30, 21, 0}, 180, 90, 0.8, true, {-10, 14, 10, -14}},
        // Beyond the poles.
        {WorldMapRect, 180, -5, 0.8, false, WorldMapRect},
        // A factor that leaves no span is refused, never divided by.
        {{0, 30, 21, 0}, 180, 90, 0.0001, false, {0, 30, 21, 0}},
    };
    for (const Case& c : cases) {
        view = {};
        view.MapView = c.before;
        view.MapScale = 1000;
        // The projection of the world view at 1000 a pixel.
        TMapProjection proj = ProjectionOf(view, 360, 180, 1024);
        proj.view = WorldMapRect;
        window->beeps = 0;
        window->repaintsAsked = 0;
        EXPECT_EQ(ZoomAtPoint(view, proj, *window, c.x, c.y, c.factor), c.done) << c.factor;
        EXPECT_EQ(view.MapView, c.after) << c.factor;
        EXPECT_EQ(view.MapViewChanged, c.done);
        EXPECT_EQ(window->beeps, c.done ? 0 : 1);
        EXPECT_EQ(window->repaintsAsked, c.done ? 1 : 0);
    }
}

TEST_F(MapInteractionTest, ZoomModesClickAndModesShowTheirCursor)
{
    Paint();
    Mode(TMapMouseMode::ZoomIn);
    EXPECT_EQ(window->cursor, TMapCursor::ZoomIn);
    Down(180, 90);
    Up(180, 90);
    EXPECT_EQ(view.MapView, (TMapRect{-144000, 72000, 144000, -72000}));
    Paint();
    Mode(TMapMouseMode::ZoomOut);
    EXPECT_EQ(window->cursor, TMapCursor::ZoomOut);
    Down(180, 90);
    EXPECT_EQ(view.MapView.Right - view.MapView.Left, 360000);

    window->hint = "left over";
    window->hintShown = true;
    Mode(TMapMouseMode::ZoomWindow);
    EXPECT_EQ(window->cursor, TMapCursor::Cross);
    EXPECT_FALSE(window->hintShown);
    Mode(TMapMouseMode::Move);
    EXPECT_EQ(window->cursor, TMapCursor::SizeAll);
    Mode(TMapMouseMode::Select);
    EXPECT_EQ(window->cursor, TMapCursor::Help);
}

TEST_F(MapInteractionTest, ZoomWindowZoomsByTheBoxOrErasesItsRubber)
{
    // 760 x 275 over the world: scale 1309.09 (the height decides).
    Resize(760, 275);
    Paint();
    const TMapRect shown = view.MapView;
    Mode(TMapMouseMode::ZoomWindow);

    // A box of 200 x 100 zooms by 1/3 around its centre.
    Down(100, 50);
    Move(200, 100);
    EXPECT_EQ(window->OverlayOps(TCanvasOp::Rectangle).size(), 1u);  // nothing to erase yet
    Move(300, 150);
    const auto rects = window->OverlayOps(TCanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 3u);  // drawn, erased, drawn again
    EXPECT_EQ(rects[1].points[1], (TMapPoint{200, 100}));
    EXPECT_EQ(rects[2].pen.mode, TPenMode::NotXor);
    const TMapPoint centre = ProjectionOf(view, 760, 275, 1024).ScreenToGeo(200, 100);
    Up(300, 150);
    const TMapRect zoomed = view.MapView;
    EXPECT_EQ(static_cast<double>(zoomed.Right - zoomed.Left), std::nearbyint((shown.Right - shown.Left) / 3.0));
    EXPECT_EQ((zoomed.Left + zoomed.Right) / 2, centre.x);
    EXPECT_EQ(window->beeps, 0);

    // A drag of 10 pixels, or of no area, leaves the view and erases its
    // rubber box.
    for (const TMapPoint end : {TMapPoint{110, 60}, TMapPoint{100, 200}, TMapPoint{300, 50}}) {
        Paint();
        const TMapRect before = view.MapView;
        Down(100, 50);
        Move(end.x, end.y);
        Up(end.x, end.y);
        EXPECT_EQ(view.MapView, before);
        EXPECT_FALSE(view.MapViewChanged);
        EXPECT_TRUE(window->OverlayUntouched()) << end.x << "," << end.y;
    }

    // A box more than twice the paint box (n = 0) is a refused zoom.
    Paint();
    const TMapRect before = view.MapView;
    window->beeps = 0;
    Down(0, 0);
    Up(-1200, -600);
    EXPECT_EQ(view.MapView, before);
    EXPECT_EQ(window->beeps, 1);
}

TEST_F(MapInteractionTest, PanMovesByTheDragOrRecentresOnAClick)
{
    Paint();
    view.SetView({-60000, 30000, 0, 0});
    Paint();  // 360 x 180 shows 60 x 30 degrees: scale 166.67
    const TMapRect start = view.MapView;
    const double scale = view.MapScale;
    Mode(TMapMouseMode::Move);

    // 10 pixels in both directions: only the rubber line, erased again.
    Down(100, 100);
    Move(110, 90);
    EXPECT_EQ(window->formCursor, TMapCursor::HandFlat);
    Up(110, 90);
    EXPECT_EQ(window->formCursor, TMapCursor::Default);
    EXPECT_EQ(view.MapView, start);
    EXPECT_TRUE(window->OverlayUntouched());

    // 11 pixels right moves the view west.
    Down(100, 100);
    Move(111, 100);
    Up(111, 100);
    EXPECT_EQ(view.MapView.Left, start.Left + static_cast<int>(std::nearbyint(-11 * scale)));
    EXPECT_EQ(view.MapView.Top, start.Top);
    EXPECT_TRUE(view.MapViewChanged);

    // A press and release on one pixel recentres there.
    Paint();
    const TMapPoint target = ProjectionOf(view, 360, 180, 1024).ScreenToGeo(300, 20);
    Down(300, 20);
    Up(300, 20);
    EXPECT_EQ((view.MapView.Left + view.MapView.Right) / 2, target.x);
    EXPECT_EQ((view.MapView.Top + view.MapView.Bottom) / 2, target.y);

    // A release without a press does nothing.
    const TMapRect now = view.MapView;
    Up(10, 10);
    EXPECT_EQ(view.MapView, now);
}

TEST_F(MapInteractionTest, PositionReadOutCarriesTenthsAndMinutes)
{
    struct Case {
        TMapPoint geo;
        const char* text;
    };
    const Case cases[] = {
        {{2351, 48857}, " N48 51.4   E002 21.1"},
        {{-3033, -51500}, " S51 30.0   W003 02.0"},
        // 48.99999 degrees: 59.9994 minutes round up into the next degree.
        {{-10000, 48999}, " N48 59.9   W010 00.0"},
        {{190000, 0}, " N00 00.0   W170 00.0"},
        {{-179999, -90000}, "    W179 59.9"},
    };
    for (const Case& c : cases) EXPECT_EQ(MapPositionText(c.geo), c.text);
    EXPECT_EQ(MapCoordinateText(48.99999, 'N', 'S', 2), "N49 00.0");
    EXPECT_EQ(MapCoordinateText(-0.999999, 'E', 'W', 3), "W001 00.0");
    EXPECT_EQ(MapCoordinateText(12.5 + 59.96 / 3600 * 60 / 60, 'N', 'S', 2), "N12 31.0");

    Paint();
    Move(190, 80, false);
    EXPECT_EQ(window->position, " N10 00.0   E010 00.0");
}

TEST_F(MapInteractionTest, HintsOfEveryPaintedObject)
{
    Populate();
    Paint();
    struct Case {
        int x, y;
        const char* hint;
        TMapCursor cursor;
    };
    const Case cases[] = {
        {140, 70, "PIL1 (Ann)\rAAAA Alpha Intl - BBBB BBBB airport\rAltitude: 35,000 feet\rGround Speed: 450 knots",
         TMapCursor::HandPoint},
        {180, 70,
         "Alpha Tower\r\rAAAA_TWR 118.100\rTom/L3\r\rAAAA_TWR2_TWR 118.100\rTed/L3", TMapCursor::HandPoint},
        {198, 70, "Alpha Ground\r\rAAAA_GND 118.100\rGus/L3", TMapCursor::HandPoint},
        {175, 85, "DEPARTING FROM AAAA:\r\rPIL2 (Bob) to CCCC\rPIL4 (Dee) No Flight Plan", TMapCursor::HandPoint},
        {205, 85, "LANDED AT AAAA:\r\rPIL3 (Cid) from BBBB", TMapCursor::HandPoint},
        {240, 50, "BBBB\rBBBB airport\r", TMapCursor::HandPoint},
        {300, 140, "EDGG_CTR\rLangen Radar 118.100\rLee/L3", TMapCursor::HandPoint},
        {30, 40, "Upper Control (covers EDMM above FL245)\r\rEUUU_CTR 118.100\rUma/L3", TMapCursor::HandPoint},
        {20, 110, "Paris FIR, France", TMapCursor::Help},  // a FIR code label only tells
        {100, 170, "<off>", TMapCursor::Help},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintAt(c.x, c.y), c.hint) << c.x << "," << c.y;
        EXPECT_EQ(window->cursor, c.cursor) << c.x << "," << c.y;
    }

    // An approach controller's label, with the ATC labels on.
    const TMapObject approach = grid.ObjectAt(80, 118, scene.load);
    ASSERT_EQ(approach.kind, TMapObjectKind::Approach);
    EXPECT_EQ(BuildMapHint(approach, scene), "CCCC_APP\rCharlie Approach 118.100\rAmy/L3");

    // In booking mode the hints show and nothing is clickable.
    data.BookingMode = true;
    data.AtcData[1][acFrequency] = "01";
    data.AtcData[1][acRating] = "20050101";
    data.AtcData[1][acLogonTime] = "1200";
    data.AtcData[1][acServer] = "1430";
    data.AtcData[6][acRating] = "20060101";  // after the last shown date
    scene.bookingFirstShown = "20040101";
    scene.bookingLastShown = "20051231";
    EXPECT_EQ(HintAt(180, 70), "Alpha Tower\r\rAAAA_TWR  [EVENT]\rTom/L20050101, 12:00-14:30 (Z)");
    EXPECT_EQ(window->cursor, TMapCursor::Help);
    Down(180, 70);
    EXPECT_TRUE(window->opened.empty());
}

TEST_F(MapInteractionTest, ClicksOpenTheObjectUnderTheCursorOnlyWhileTheTablesHoldIt)
{
    Populate();
    Paint();
    Down(140, 70);                              // aircraft
    Down(180, 70);                              // tower (the second one is drawn on top)
    Down(300, 140);                             // FIR sector: its first area controller
    Down(30, 40);                               // UIR sector: the UIR's controller
    Down(175, 85);                              // departures: how to see routes
    Down(140, 70, {false, false, true});        // Alt alone on an aircraft: nothing
    Down(20, 110);                              // FIR code label: nothing
    EXPECT_EQ(window->opened,
              (std::vector<std::string>{"flight 1 PIL1", "atc 6 AAAA_TWR2_TWR", "atc 4 EDGG_CTR", "atc 5 EUUU_CTR"}));
    ASSERT_EQ(window->messages.size(), 1u);
    EXPECT_EQ(window->messages[0], "Click holding down shift and/or ctrl to display all inbound/outbound aircraft routes");

    // A reload between the paint and the click: the old grid opens nothing.
    window->opened.clear();
    scene.load++;
    Down(140, 70);
    EXPECT_EQ(HintAt(140, 70), "<off>");
    Paint();
    // Rows gone since the paint are not opened either.
    data.PilotCount = 0;
    Down(140, 70);
    EXPECT_TRUE(window->opened.empty());
}

TEST_F(MapInteractionTest, WeatherStationsHintAndPopUpTheirReport)
{
    Populate();
    scene.weather.weatherMode = true;
    scene.weather.items = {{"BBBB 011200Z 27015KT 9999 FEW030 15/10 Q1015", 31, {-1, -1, -1}},
                           {"CCCC 011200Z 00000KT CAVOK 20/10 Q1020", -1, {-1, -1, -1}}};
    Paint();
    EXPECT_EQ(HintAt(240, 50), "BBBB BBBB airport \rBBBB 011200Z 27015KT 9999 FEW030 15/10 Q1015");
    EXPECT_EQ(window->cursor, TMapCursor::HandPoint);
    Down(240, 50);
    Down(80, 120);
    EXPECT_EQ(window->opened,
              (std::vector<std::string>{"metar 0 BBBB 240,50 right upper", "metar 1 CCCC 80,120 left lower"}));

    // A new request replaced the list: the painted station is no longer item 0.
    window->opened.clear();
    scene.weather.items[0].stationText = "DDDD 011200Z 27015KT";
    Down(240, 50);
    EXPECT_TRUE(window->opened.empty());
    EXPECT_EQ(HintAt(240, 50), "<off>");
}

TEST_F(MapInteractionTest, FlightLegsAreDrawnOnceEvenWhenTheViewMustGrow)
{
    Populate();
    Paint();
    // Ctrl+Shift: from the departure AAAA (190, 80) to the aircraft (140, 70)
    // and on, dashed, to the destination BBBB (240, 50).
    Down(140, 70, {true, true, false});
    const auto lines = window->OverlayOps(TCanvasOp::Polyline);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<TMapPoint>{{190, 80}, {140, 70}}));
    EXPECT_EQ(lines[0].pen.color, MapColors::OrangeRed);
    EXPECT_EQ(lines[0].pen.width, 2);
    EXPECT_EQ(lines[1].points[0], (TMapPoint{140, 70}));  // the first dash
    const auto discs = window->OverlayOps(TCanvasOp::Ellipse);
    ASSERT_EQ(discs.size(), 2u);
    const auto texts = window->OverlayOps(TCanvasOp::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "AAAA");
    EXPECT_EQ(texts[0].points[0], (TMapPoint{194, 84}));
    EXPECT_EQ(texts[1].brush.color, MapColors::Yellow);
    EXPECT_EQ(window->repaintsNow, 0);

    // Zoomed in on the aircraft, the destination is outside: the view grows
    // to hold it, the map repaints once and the legs are drawn once.
    view.SetView({-50000, 30000, -30000, 10000});
    Paint();
    const TMapPoint aircraft = ProjectionOf(view, 360, 180, 1024).GeoToScreen(-40000, 20000);
    Down(aircraft.x, aircraft.y, {true, false, false});
    EXPECT_EQ(window->repaintsNow, 1);
    EXPECT_LE(view.MapView.Left, -43000);
    EXPECT_GE(view.MapView.Right, 63000);
    EXPECT_GE(view.MapView.Top, 43000);
    size_t solid = 0;
    for (const TCanvasRecord& r : window->OverlayOps(TCanvasOp::Polyline))
        if (r.pen.width == 2) ++solid;
    EXPECT_GT(solid, 1u);
    EXPECT_EQ(window->OverlayOps(TCanvasOp::Ellipse).size(), 1u);  // only the destination's disc

    // A second click on the same flight does the same, once.
    window->repaintsNow = 0;
    const TMapPoint again = ProjectionOf(view, 360, 180, 1024).GeoToScreen(-40000, 20000);
    Down(again.x, again.y, {true, false, false});
    EXPECT_EQ(window->repaintsNow, 0);
    EXPECT_EQ(window->OverlayOps(TCanvasOp::Ellipse).size(), 2u);

    // A position that does not convert beeps.
    data.PilotData[1][pcPosition] = "x/y";
    interaction.ShowFlightLegs(Target(), scene, *window, 1, 140, 70, {true, false, false});
    EXPECT_EQ(window->beeps, 1);
}

TEST_F(MapInteractionTest, AirportRoutesFromTheAirportToItsFlights)
{
    Populate();
    Paint();
    // Shift on the arrivals count of BBBB? BBBB has none on the ground; the
    // inbound flight PIL1 is airborne (status 1) towards BBBB.
    Down(240, 50, {true, false, false});
    const auto circles = window->OverlayOps(TCanvasOp::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].points, (std::vector<TMapPoint>{{130, 60}, {150, 80}}));  // radius 10 around (140, 70)
    const auto lines = window->OverlayOps(TCanvasOp::Polyline);
    ASSERT_GT(lines.size(), 3u);  // dashed: many pieces
    EXPECT_EQ(lines[0].points[0], (TMapPoint{240, 50}));

    // Ctrl on CCCC's approach controller: nothing leaves CCCC.
    Down(80, 118, {false, true, false});
    ASSERT_EQ(window->messages.size(), 1u);
    EXPECT_EQ(window->messages[0], "There are no outbound flights from CCCC");

    // Outbound from AAAA (PIL1 airborne, PIL3's departure is BBBB), with the
    // tower's Ctrl-click, in a view that must grow to hold the flight.
    view.SetView({5000, 15000, 15000, 5000});
    Paint();
    const TMapPoint tower = ProjectionOf(view, 360, 180, 1024).GeoToScreen(10000, 10000);
    Down(tower.x - 8, tower.y - 8, {false, true, false});
    EXPECT_EQ(window->repaintsNow, 1);
    EXPECT_LE(view.MapView.Left, -40000);
    ASSERT_EQ(window->OverlayOps(TCanvasOp::Ellipse).size(), 1u);
    const auto solid = window->OverlayOps(TCanvasOp::Polyline);
    ASSERT_EQ(solid.size(), 1u);
    const TMapProjection proj = ProjectionOf(view, 360, 180, 1024);
    EXPECT_EQ(solid[0].points[0], proj.GeoToScreen(10000, 10000));
}

TEST_F(MapInteractionTest, VisibleRegionPrefixesOfTheLabelsInView)
{
    Populate();
    Paint();
    const TMapProjection world = ProjectionOf(view, 360, 180, 1024);
    EXPECT_EQ(GetVisibleRegionPrefixes(world, '/'), "E/L/");
    view.SetView({-175000, -5000, -145000, -35000});
    Paint();
    EXPECT_EQ(GetVisibleRegionPrefixes(ProjectionOf(view, 360, 180, 1024), '*'), "L*");
}

}  // namespace
}  // namespace orvalink
