// The GDI map canvas writing labels, airport squares and pictures into the
// pixels of a DIB section itself must give GDI's own picture: a busy map
// over the shipped reference files is painted both ways and compared pixel
// by pixel.
// First: it brings <windows.h> in without its TextOut macro.
#include "map/win32/GdiMapCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/Analysis.h"
#include "data/FirBoundaries.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "map/MapPainter.h"
#include "map/MapRegions.h"
#include "tests/map/MapTestData.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "winui/Gdi.h"

namespace orvalink {
namespace {

class GdiMapCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = testsupport::MakeScratchFolder("gdicanvas");
        for (const char* file : {"orvalink.dat", "fir.dat", "Worldmap.dat"})
            testsupport::WriteFileBytes(folder + file,
                                        testsupport::ReadFileBytes(testsupport::SourcePath(std::string("refdata/") + file)));
        testsupport::ScriptedPrompt prompt;
        ASSERT_TRUE(ReadIcaoCodes(folder + "orvalink.dat", prompt, 300));
        ASSERT_EQ(ReadFirBoundaries(folder + "fir.dat"), FirReadResult::Ok);
        ASSERT_EQ(ReadWorldMap(folder + "Worldmap.dat", world_), WorldMapReadResult::Ok);
        ASSERT_TRUE(icons_.Create());
        data_ = TNetworkData{};
        // Traffic spread over the world in a fixed pattern: airborne flights
        // with callsigns, departures and arrivals at real airports, and
        // controllers of every kind.
        std::uint32_t seed = 7;
        auto next = [&seed](std::uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        for (int i = 0; i < 900; ++i) {
            const std::string airport = AirportCodes[next(static_cast<std::uint32_t>(AirportCodes.size()))];
            const double lat = -60.0 + next(13000) / 100.0, lon = -180.0 + next(36000) / 100.0;
            const char* status = i % 9 == 0 ? "2" : i % 11 == 0 ? "3" : "1";
            test::AddPilot(data_, "FLT" + std::to_string(i), std::to_string(lat) + "/" + std::to_string(lon), status,
                           airport);
            if (*status == '2') data_.PilotData.back()[pcDeparture] = airport;
        }
        const char* kinds[] = {"_TWR", "_APP", "_GND", "_CTR"};
        for (int i = 0; i < 120; ++i) {
            const std::string airport = AirportCodes[next(static_cast<std::uint32_t>(AirportCodes.size()))];
            test::AddController(data_, airport + kinds[i % 4], airport);
        }
        for (const char* fir : {"LFFF", "EGTT", "KZNY", "EDGG"}) {
            lists_.OverviewKeys.push_back(std::string("Somewhere/") + fir + "/0/0");
            lists_.OverviewKeyStates.push_back("1");
            test::AddController(data_, std::string(fir) + "_CTR", fir);
        }
    }
    void TearDown() override {
        ClearReferenceData();
        ClearFirBoundaries();
    }

    // The map painted on a fresh DIB section, every layer on.
    void Paint(winui::DibSection& dib, const TMapRect& view, bool direct, TGlyphCache& glyphs) {
        TGdiMapCanvas::FillBackground(dib.Dc(), dib.Width(), dib.Height(), scene_.display.SeaColor);
        TMapViewState state;
        state.SetView(view);
        TMapViewHistory history;
        TMapHitGrid grid;
        grid.Allocate(dib.Width(), dib.Height());
        TGdiMapCanvas canvas(dib.Dc(), icons_, &glyphs, direct);
        TMapPainter painter;
        ASSERT_TRUE(painter.Paint(scene_, state, history, canvas, grid, dib.Width(), dib.Height()));
    }

    TWorldMap world_;
    TMapIcons icons_;
    TNetworkData data_;
    TWorkLists lists_;
    TMapScene scene_;
};

TEST_F(GdiMapCanvasTest, PixelsWrittenDirectlyMatchGdi) {
    scene_.data = &data_;
    scene_.lists = &lists_;
    scene_.world = &world_;
    scene_.layers = TMapLayers::FromString("111111111");
    scene_.screenWidth = 1024;
    const std::vector<std::string> regions = BuildMapRegionList(CountryNames);
    TGlyphCache glyphs;
    // The world, Europe, the Channel's coasts close up, and across the date line.
    const TMapRect views[] = {RegionRect(regions, 0), RegionRect(regions, 4), {-6000, 52000, 4000, 46000},
                              {170000, 70000, 200000, 50000}};
    for (int region = 0; region < 4; ++region) {
        winui::DibSection gdi(1024, 700), direct(1024, 700);
        Paint(gdi, views[region], false, glyphs);
        Paint(direct, views[region], true, glyphs);
        const std::uint32_t* a = gdi.Pixels();
        const std::uint32_t* b = direct.Pixels();
        int differ = 0, firstX = -1, firstY = -1;
        for (int i = 0; i < 1024 * 700; ++i)
            if ((a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF) && differ++ == 0) firstX = i % 1024, firstY = i / 1024;
        EXPECT_EQ(differ, 0) << "view " << region << ", first at " << firstX << "," << firstY;
    }
    // The labels were this canvas's own, not GDI's.
    EXPECT_GT(glyphs.FontsDrawnHere(), 0);
}

// A polygon whose edges cross the rows again and again (a damaged map file)
// is filled by the canvas itself, as GDI would fill it but without taking
// seconds: here a rectangle traced 801 times, an odd number, so its inside
// is filled as by the plain rectangle.
TEST_F(GdiMapCanvasTest, TangledPolygonFillsAsGdiWould) {
    const TMapPoint corners[4] = {{10, 10}, {280, 10}, {280, 790}, {10, 790}};
    std::vector<TMapPoint> laps;
    for (int lap = 0; lap < 801; ++lap) laps.insert(laps.end(), std::begin(corners), std::end(corners));
    TGlyphCache glyphs;
    winui::DibSection gdi(300, 800), direct(300, 800);
    for (auto* dib : {&gdi, &direct}) {
        TGdiMapCanvas::FillBackground(dib->Dc(), 300, 800, MapColors::White);
        TGdiMapCanvas canvas(dib->Dc(), icons_, &glyphs, dib == &direct);
        canvas.SetPen({MapColors::Blue, 1, TPenStyle::Solid, TPenMode::Copy});
        canvas.SetBrush({MapColors::Green, TBrushStyle::Solid});
        if (dib == &direct) canvas.Polygon(laps.data(), static_cast<int>(laps.size()));
        else canvas.Polygon(corners, 4);
    }
    int differ = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 300; ++x) differ += gdi.At(x, y) != direct.At(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(direct.At(150, 400), static_cast<COLORREF>(MapColors::Green));
}

}  // namespace
}  // namespace orvalink
