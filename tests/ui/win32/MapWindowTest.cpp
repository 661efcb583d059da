// The map in the main window: real mouse messages on the paint box open the
// flight details of the pilot under the cursor, and the map settings dialog
// changes the land colour that the repainted map then shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/GlobalUnit.h"
#include "tests/support/FakeShell.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/MapUnit.h"
#include "winui/Gdi.h"

#include <commctrl.h>

namespace orvalink {
namespace {

using testsupport::Pump;

// A real click on a tool bar button.
void ClickToolButton(winui::ToolBar& bar, int command) {
    RECT r{};
    ASSERT_TRUE(SendMessageA(bar.Handle(), TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&r)));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(bar.Handle(), WM_MOUSEMOVE, 0, at);
    SendMessageA(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(bar.Handle(), WM_LBUTTONUP, 0, at);
    Pump();
}

// The first pixel of the grid that names an aircraft, with its row.
bool FindAircraft(TMapPage& page, int& x, int& y, int& row) {
    const TMapHitGrid& grid = page.MapSheet().Grid();
    const std::uint64_t load = page.MapSheet().Load();
    const int width = page.Width(), height = page.Height();
    // The centre of an icon: a cell whose neighbours ten pixels away hold the same row.
    for (int cy = 11; cy < height - 11; ++cy)
        for (int cx = 11; cx < width - 11; ++cx) {
            const TMapObject object = grid.ObjectAt(cx, cy, load);
            if (object.kind != TMapObjectKind::Aircraft) continue;
            if (grid.ObjectAt(cx + 10, cy + 10, load) != object) continue;
            x = cx + 5;
            y = cy + 5;
            row = object.index;
            return true;
        }
    return false;
}

class MapWindowTest : public ::testing::Test {
protected:
    void Start(const std::string& name) {
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "120"})) << peer_.Error();
        const std::string base = "http://127.0.0.1:" + std::to_string(peer_.Port());
        folder_ = maintest::RunFolder(
            name, "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=1\r\n"
                  "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + base + "/vatsim\r\n"
                  "Outdated Data Warning=-1\r\n[OtherParameters]\r\nVersion=202\r\n"
                  "[MapDisplay]\r\nDefaultRegion=--  the World\r\nStartup=100000000\r\n");
        main_ = std::make_unique<TMainF>(MainEnvironment{&prompt_, &shell_, folder_ + "Orvalink.exe"});
        ASSERT_TRUE(main_->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        main_->RunFirstPaint();
        main_->PageControl1().SetActivePage(kMapPage);
        main_->SheetShow(kMapPage);
        Pump();
    }
    void TearDown() override {
        if (main_) SendMessageA(main_->Handle(), WM_CLOSE, 0, 0);
        main_.reset();
        maintest::DropQuit();
    }

    testsupport::PeerProcess peer_;
    std::string folder_;
    testsupport::ScriptedPrompt prompt_;
    testsupport::FakeShell shell_;
    std::unique_ptr<TMainF> main_;
};

TEST_F(MapWindowTest, AClickOnAnAircraftOpensItsFlightDetails) {
    Start("mapclick");
    ASSERT_EQ(main_->VATSIMButtonClick(2), LoadOutcome::Loaded);
    main_->PageControl1().SetActivePage(kMapPage);
    main_->SheetShow(kMapPage);
    TMapPage& map = main_->MapPage();
    ASSERT_TRUE(map.MapEnabled());
    map.PaintBox1().RepaintNow();
    Pump();

    int x = 0, y = 0, row = 0;
    ASSERT_TRUE(FindAircraft(map, x, y, row));
    const std::string callsign = NetworkData.PilotData[static_cast<size_t>(row)][pcCallsign];
    HWND box = map.PaintBox1().Handle();

    // Hovering shows the flight's hint, the hand cursor and the position.
    SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    EXPECT_TRUE(map.PaintBox1().HintShown());
    EXPECT_EQ(map.PaintBox1().Hint().rfind(callsign + " (", 0), 0u) << map.PaintBox1().Hint();
    EXPECT_EQ(map.ShownCursor(), TMapCursor::HandPoint);
    EXPECT_NE(main_->StatusPanel(1).find("   "), std::string::npos) << main_->StatusPanel(1);

    // A press on it opens its flight details.
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    TFDetails& flight = main_->Details().FDetails();
    ASSERT_TRUE(flight.IsVisible());
    EXPECT_EQ(flight.Caption(), "Flight Details for " + callsign);
    SendMessageA(flight.Handle(), WM_COMMAND, IDCANCEL, 0);

    // Zoom in mode: a click there zooms around it.
    ClickToolButton(map.MapToolBar(), TMapPage::kZoomInBtn);
    EXPECT_TRUE(map.MapToolBar().ButtonChecked(TMapPage::kZoomInBtn));
    EXPECT_FALSE(map.MapToolBar().ButtonChecked(TMapPage::kDefBtn));
    EXPECT_EQ(map.ShownCursor(), TMapCursor::ZoomIn);
    const TMapRect before = map.MapSheet().View().MapView;
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    const TMapRect after = map.MapSheet().View().MapView;
    // The view shrinks about the click; the fit to the paint box and the
    // poles decide by how much.
    const double width = after.Right - after.Left, height = after.Top - after.Bottom;
    EXPECT_LT(width, before.Right - before.Left);
    EXPECT_LE(height, before.Top - before.Bottom);

    // The flight details' map button marks the aircraft and closes the window.
    main_->Details().ShowFlightDetailsOfRow(row, callsign);
    ASSERT_TRUE(flight.IsVisible());
    ASSERT_TRUE(flight.MapBtn().Visible());
    NetworkData.MapMark = 0;
    flight.MapBtn().Click();
    EXPECT_EQ(NetworkData.MapMark, row);
    EXPECT_FALSE(flight.IsVisible());
    EXPECT_EQ(main_->PageControl1().ActivePage(), kMapPage);
    EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(MapWindowTest, ShiftOnAPlaceAndTheFocusButtonShowItOnTheMap) {
    Start("mapfocus");
    ASSERT_EQ(main_->VATSIMButtonClick(2), LoadOutcome::Loaded);
    TMapPage& map = main_->MapPage();
    const std::string country = main_->Settings().QuickButtonCountries[0];

    // Shift on the first country button: the country on the map, not its page.
    main_->PageControl1().SetActivePage(kOverviewPage);
    main_->SheetShow(kOverviewPage);
    main_->Places().Country().CountryButtons().onClick(0, true);
    EXPECT_EQ(main_->PageControl1().ActivePage(), kMapPage);
    EXPECT_EQ(map.MapSheet().View().MapView, GetCountryZoomRect(country, 0.01));

    // Without Shift the country page; its focus button then shows the map.
    main_->Places().Country().CountryButtons().onClick(0, false);
    EXPECT_EQ(main_->PageControl1().ActivePage(), kCountryPage);
    ASSERT_TRUE(main_->Map().MapBtn().Enabled());
    map.ShowView(WorldMapRect);
    main_->Map().MapBtn().Click();
    EXPECT_EQ(main_->PageControl1().ActivePage(), kMapPage);
    EXPECT_EQ(map.MapSheet().View().MapView,
              GetCountryZoomRect(main_->Places().Country().CountryCB().SelectedText(), 0.01));
    EXPECT_FALSE(main_->Map().MapBtn().Enabled());  // not on the map page
}

TMapF* shownDialog = nullptr;
constexpr TMapColor kChosenLand = 0x0000C000;

void CALLBACK ChangeLandColour(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (!shownDialog || !shownDialog->Handle()) return;
    shownDialog->chooseColor = [](TMapColor& color) {
        color = kChosenLand;
        return true;
    };
    shownDialog->LandPnlClick(false);
    PostMessageA(shownDialog->Handle(), WM_COMMAND, IDOK, 0);
}

TEST_F(MapWindowTest, TheSettingsDialogChangesTheLandColourOfTheMap) {
    Start("mapsettings");
    main_->Map().onMapSettings = [](TMapF& dialog) {
        shownDialog = &dialog;
        SetTimer(nullptr, 0, 100, &ChangeLandColour);
    };
    // The map's own settings button runs it.
    TMapPage& map = main_->MapPage();
    ClickToolButton(map.MapToolBar(), TMapPage::kMapSettingsBtn);
    shownDialog = nullptr;
    EXPECT_EQ(main_->Settings().LandColor, static_cast<int>(kChosenLand));
    EXPECT_EQ(map.MapSheet().Display().LandColor, kChosenLand);

    // The world at two pixels a degree: the middle of Africa is land.
    map.MapSheet().FitRegion(0);
    winui::DibSection dib(720, 360);
    map.PaintMap(dib.Dc(), 720, 360);
    EXPECT_EQ(dib.At((20 + 180) * 2, (90 - 5) * 2), kChosenLand);
    EXPECT_EQ(dib.At((-30 + 180) * 2, (90 - 0) * 2), static_cast<COLORREF>(main_->Settings().SeaColor));
}

}  // namespace
}  // namespace orvalink
