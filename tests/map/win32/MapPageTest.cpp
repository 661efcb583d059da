// The map page over the shipped world map, fir.dat and airports, painted
// through GDI into a DIB and read back pixel by pixel; its scroll bars and
// Back/Forward driven as the user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Analysis.h"
#include "data/FirBoundaries.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "tests/map/MapTestData.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "ui/win32/MapPage.h"
#include "winui/Control.h"
#include "winui/Gdi.h"
#include "winui/MessagePump.h"

namespace orvalink {
namespace {

constexpr COLORREF kLand = 14544622, kSea = 16763541, kFir = 15790320, kNavy = 0x00800000;

class Host : public winui::Window {};

class MapPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testsupport::MakeScratchFolder("mappage");
        for (const char* file : {"orvalink.dat", "fir.dat", "Worldmap.dat"})
            testsupport::WriteFileBytes(folder_ + file,
                                        testsupport::ReadFileBytes(testsupport::SourcePath(std::string("refdata/") + file)));
        ASSERT_TRUE(ReadIcaoCodes(folder_ + "orvalink.dat", prompt_, 300));
        ASSERT_EQ(ReadFirBoundaries(folder_ + "fir.dat"), FirReadResult::Ok);
        NetworkData = TNetworkData{};
        WorkLists.Clear();
        ASSERT_TRUE(host_.Create("MapPageTestHost", "map", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 900, 700));
        page_ = std::make_unique<TMapPage>();
        ASSERT_TRUE(page_->Create(host_.Handle()));
        MoveWindow(page_->Sheet(), 0, 0, 820, 620, FALSE);
        ShowWindow(page_->Sheet(), SW_SHOW);
        page_->Arrange(820, 620, MainLayoutResult{});
        ShowWindow(host_.Handle(), SW_SHOW);
        settings_.EnableMap = 1;
        settings_.DefaultRegion = "-- Europe";
        settings_.MapStartup = "000000000";
        settings_.MapFontName = "Verdana";
        settings_.MapFontSize = 7;
        settings_.LandColor = kLand;
        settings_.SeaColor = kSea;
        settings_.FirColor = kFir;
        settings_.UirColor = 16119285;
    }
    void TearDown() override {
        page_.reset();
        host_.Destroy();
        NetworkData = TNetworkData{};
        WorkLists.Clear();
        ClearReferenceData();
        ClearFirBoundaries();
    }
    void Load() { ASSERT_TRUE(page_->LoadWorldMap(folder_, settings_, prompt_, 0)); }
    void Pump() {
        UpdateWindow(page_->PaintBox1().Handle());
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // The scroll bar's messages as the control sends them to its parent.
    void Scroll(winui::ScrollBar& bar, bool horizontal, int position) {
        const UINT msg = horizontal ? WM_HSCROLL : WM_VSCROLL;
        const LPARAM control = reinterpret_cast<LPARAM>(bar.Handle());
        SendMessageA(page_->Sheet(), msg, MAKEWPARAM(SB_THUMBTRACK, position), control);
        SendMessageA(page_->Sheet(), msg, MAKEWPARAM(SB_THUMBPOSITION, position), control);
        SendMessageA(page_->Sheet(), msg, MAKEWPARAM(SB_ENDSCROLL, 0), control);
    }

    std::string folder_;
    testsupport::ScriptedPrompt prompt_;
    TSettings settings_;
    Host host_;
    std::unique_ptr<TMapPage> page_;
};

TEST_F(MapPageTest, PaintsWorldSectorsAndTrafficWhereTheyAre) {
    Load();
    test::AddPilot(NetworkData, "PAC1", "0/-150");                // mid-Pacific, heading north
    test::AddController(NetworkData, "LFFF_CTR", "LFFF");
    WorkLists.OverviewKeys = {"France/LFFF/0/0"};
    WorkLists.OverviewKeyStates = {"1"};
    page_->MapSheet().SetLayer(TMapLayer::Aircraft, true);
    page_->MapSheet().SetLayer(TMapLayer::Atc, true);
    page_->DataReplaced(false);

    // The world at two pixels a degree: x = (lon + 180) x 2, y = (90 - lat) x 2.
    page_->MapSheet().FitRegion(0);
    winui::DibSection dib(720, 360);
    page_->PaintMap(dib.Dc(), 720, 360);
    const auto px = [](double lon) { return static_cast<int>((lon + 180) * 2); };
    const auto py = [](double lat) { return static_cast<int>((90 - lat) * 2); };
    EXPECT_EQ(dib.At(px(-120), py(-40)), kSea);              // South Pacific
    EXPECT_EQ(dib.At(px(-6), py(40)), kLand);                // inside Iberia's west coast
    EXPECT_EQ(dib.At(px(-11), py(40)), kSea);                // off it
    EXPECT_EQ(dib.At(px(3), py(49.5)), kLand & kFir);          // manned Paris FIR masked into the land
    EXPECT_EQ(dib.At(px(14), py(47)), kLand);                // Austria stays plain land
    EXPECT_EQ(dib.At(px(-150), py(0)), kNavy);               // the aircraft's icon on its position
    EXPECT_EQ(dib.At(px(-150) + 14, py(0)), kSea);
    EXPECT_EQ(page_->MapSheet().Grid().ObjectAt(px(-150), py(0), page_->MapSheet().Load()),
              (TMapObject{TMapObjectKind::Aircraft, 1}));

    // A reload before the next paint: the old grid answers nothing.
    page_->DataReplaced(false);
    EXPECT_EQ(page_->MapSheet().Grid().ObjectAt(px(-150), py(0), page_->MapSheet().Load()), TMapObject{});
}

TEST_F(MapPageTest, ScrollBarsMoveTheViewAndBackForwardReturn) {
    Load();
    Pump();
    const TMapRect europe = page_->MapSheet().View().MapView;
    EXPECT_EQ(page_->MapSheet().History().Position(), 0);
    EXPECT_FALSE(page_->MapToolBar().ButtonEnabled(TMapPage::kPrevBtn));
    EXPECT_EQ(page_->HScrollb().Position(), europe.Left / 1000 + 180);
    EXPECT_EQ(page_->MapCountriesCbBx().SelectedText(), "-- Europe");

    Scroll(page_->HScrollb(), true, 100);
    Pump();
    const TMapRect scrolled = page_->MapSheet().View().MapView;
    EXPECT_EQ(scrolled.Left, -80000);
    EXPECT_EQ(scrolled.Right - scrolled.Left, europe.Right - europe.Left);
    EXPECT_TRUE(page_->MapToolBar().ButtonEnabled(TMapPage::kPrevBtn));

    page_->PrevBtnClick();
    Pump();
    EXPECT_EQ(page_->MapSheet().View().MapView, europe);
    EXPECT_TRUE(page_->MapToolBar().ButtonEnabled(TMapPage::kNextBtn));
    page_->NextBtnClick();
    Pump();
    EXPECT_EQ(page_->MapSheet().View().MapView, scrolled);

    Scroll(page_->VScrollb(), false, 60);
    Pump();
    EXPECT_EQ(page_->MapSheet().View().MapView.Top, 30000);
    page_->FitWorldBtnClick();
    Pump();
    EXPECT_EQ(page_->MapSheet().History().Position(), 3);
    EXPECT_EQ(page_->MapSheet().View().MapView.Left, -180000);
}

TEST_F(MapPageTest, MissingOrDamagedWorldMapTurnsTheMapOff) {
    struct Case {
        const char* bytes;  // nullptr: no file
        const char* message;
    };
    const Case cases[] = {{nullptr, kWorldMapNotFoundMessage}, {"\xff\xff\xff\xff\x01\x00\x00\x00", kWorldMapCorruptedMessage}};
    for (const Case& c : cases) {
        DeleteFileA((folder_ + "Worldmap.dat").c_str());
        if (c.bytes) testsupport::WriteFileBytes(folder_ + "Worldmap.dat", std::string(c.bytes, 8));
        prompt_.shown.clear();
        EXPECT_FALSE(page_->LoadWorldMap(folder_, settings_, prompt_, 0));
        ASSERT_EQ(prompt_.shown.size(), 1u);
        EXPECT_EQ(prompt_.shown[0].text, c.message);
        EXPECT_FALSE(page_->MapEnabled());
    }
    settings_.EnableMap = 0;
    prompt_.shown.clear();
    EXPECT_FALSE(page_->LoadWorldMap(folder_, settings_, prompt_, 0));
    EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(MapPageTest, WeatherModeShowsTheStationsAndTheirPopUp) {
    Load();
    page_->MapSheet().FitRegion(0);
    Pump();
    // Paris Orly and Brest from the METAR window's list.
    TMapWeatherView wx;
    wx.source = 0;
    wx.items = {{"LFPO 011200Z 27015KT 9999 FEW030 15/10 Q1015", 31, {-1, -1, -1}},
                {"LFRB 011200Z 00000KT CAVOK 20/10 Q1020", -1, {-1, -1, -1}}};
    page_->weatherView = [&wx] { return wx; };
    std::vector<std::string> popups;
    page_->onDecodedMetar = [&popups](int item, const std::string& station, POINT, bool, bool) {
        popups.push_back(std::to_string(item) + " " + station);
    };
    TWeatherMapList list;
    list.ViewKnown = true;
    list.View = {-6000, 50000, 4000, 46000};
    page_->ShowWeather(list);
    EXPECT_TRUE(page_->MapToolBar().ButtonChecked(TMapPage::kWxBtn));
    EXPECT_FALSE(page_->MapToolBar().ButtonEnabled(TMapPage::kAircraftBtn));
    EXPECT_TRUE(page_->MapToolBar().ButtonEnabled(TMapPage::kFirBtn));
    Pump();

    // The station's square in the grid, found by its position.
    const TMapViewState& view = page_->MapSheet().View();
    const TMapProjection proj = ProjectionOf(view, page_->Width(), page_->Height(), GetSystemMetrics(SM_CXSCREEN));
    TMapPoint orly;
    ASSERT_TRUE(AirportMapPosition(AirportPositions[static_cast<size_t>(AirportIndex("LFPO"))], orly));
    const TMapPoint at = proj.GeoToScreen(orly.x, orly.y);
    HWND box = page_->PaintBox1().Handle();
    SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(page_->PaintBox1().HintShown());
    EXPECT_EQ(page_->PaintBox1().Hint().rfind("LFPO ", 0), 0u) << page_->PaintBox1().Hint();
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(popups, (std::vector<std::string>{"0 LFPO"}));

    // Weather mode off: the traffic buttons come back.
    page_->SetWeatherMode(false);
    EXPECT_TRUE(page_->MapToolBar().ButtonEnabled(TMapPage::kAircraftBtn));
}

TEST_F(MapPageTest, PanDragWithRealMouseMessagesMovesTheView) {
    Load();
    Pump();
    page_->ModeClick(TMapMouseMode::Move);
    EXPECT_TRUE(page_->MapToolBar().ButtonChecked(TMapPage::kMoveBtn));
    const TMapRect before = page_->MapSheet().View().MapView;
    const double scale = page_->MapSheet().View().MapScale;
    HWND box = page_->PaintBox1().Handle();
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    SendMessageA(box, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(250, 170));
    EXPECT_EQ(page_->ShownCursor(), TMapCursor::HandFlat);
    SendMessageA(box, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 190));
    SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(300, 190));
    EXPECT_EQ(page_->ShownCursor(), TMapCursor::SizeAll);
    const TMapRect after = page_->MapSheet().View().MapView;
    EXPECT_EQ(after.Left, before.Left + static_cast<int>(std::nearbyint(scale * -100)));
    EXPECT_EQ(after.Top, before.Top + static_cast<int>(std::nearbyint(40 * scale)));
}

// What the screen shows of the paint box against a fresh paint of its view
// at its size: the number of sampled pixels that differ.
int ScreenDiffers(TMapPage& page) {
    const int width = page.Width(), height = page.Height();
    winui::DibSection dib(width, height);
    page.PaintMap(dib.Dc(), width, height);
    HDC screen = GetDC(page.PaintBox1().Handle());
    int differ = 0;
    for (int y = 2; y < height; y += 7)
        for (int x = 2; x < width; x += 7)
            if (GetPixel(screen, x, y) != dib.At(x, y)) ++differ;
    ReleaseDC(page.PaintBox1().Handle(), screen);
    return differ;
}

TEST_F(MapPageTest, ResizingRepaintsTheWholeMap) {
    Load();
    page_->MapSheet().FitRegion(0);
    Pump();
    ASSERT_EQ(ScreenDiffers(*page_), 0);
    // Smaller, then larger: each time the whole box shows the view at its
    // new size, not the old picture or a torn one.
    for (const auto& [width, height] : {std::pair{600, 420}, std::pair{820, 620}}) {
        page_->Arrange(width, height, MainLayoutResult{});
        Pump();
        EXPECT_EQ(ScreenDiffers(*page_), 0) << width << " x " << height;
    }
}

TEST_F(MapPageTest, ScrollArrowsMoveByTheirStepAcrossTheDateLine) {
    Load();
    HWND sheet = page_->Sheet();
    const LPARAM bar = reinterpret_cast<LPARAM>(page_->HScrollb().Handle());
    for (const WORD code : {SB_LINEDOWN, SB_LINEUP, SB_PAGEDOWN}) {
        page_->ShowView({170000, 40000, 250000, -10000});
        Pump();
        const TMapViewState& view = page_->MapSheet().View();
        const int step = code == SB_PAGEDOWN ? view.HScroll.LargeChange : view.HScroll.SmallChange;
        const int before = view.MapView.Left;
        ASSERT_GT(view.HScroll.Position, view.HScroll.Max - view.HScroll.PageSize);  // beyond the thumb's range
        SendMessageA(sheet, WM_HSCROLL, MAKEWPARAM(code, 0), bar);
        SendMessageA(sheet, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), bar);
        Pump();
        const int moved = ((page_->MapSheet().View().MapView.Left - before) % 360000 + 540000) % 360000 - 180000;
        EXPECT_NEAR(moved, (code == SB_LINEUP ? -step : step) * 1000, 1000) << code;
    }
}

// A held arrow: the bar sends a step every auto-repeat tick, then the end
// of the scroll. However many steps came, the view is a place on the map
// and the map shows it: land, not an empty sea.
TEST_F(MapPageTest, AHeldScrollArrowKeepsTheViewOnTheMap) {
    Load();
    HWND sheet = page_->Sheet();
    const LPARAM bar = reinterpret_cast<LPARAM>(page_->HScrollb().Handle());
    for (const WORD code : {SB_LINEDOWN, SB_LINEUP})
        for (const int steps : {3, 18, 40, 75}) {
            page_->FitBtnClick();  // "-- Europe"
            Pump();
            const TMapViewState& view = page_->MapSheet().View();
            const int step = view.HScroll.SmallChange;
            // The steps go from the bar's position, in whole degrees.
            const std::int64_t before = (view.HScroll.Position - 180) * 1000LL;
            for (int i = 0; i < steps; ++i) SendMessageA(sheet, WM_HSCROLL, MAKEWPARAM(code, 0), bar);
            SendMessageA(sheet, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), bar);
            Pump();
            const TMapRect after = view.MapView;
            EXPECT_GE(after.Left, MapWrapLimits.Left) << code << ", " << steps << " steps";
            EXPECT_LE(after.Right, MapWrapLimits.Right) << code << ", " << steps << " steps";
            EXPECT_FALSE(after.Left > 180000 || after.Right < -180000) << code << ", " << steps << " steps";
            const std::int64_t wanted = (code == SB_LINEUP ? -step : step) * 1000LL * steps;
            EXPECT_EQ(((after.Left - before - wanted) % 360000 + 360000) % 360000, 0) << code << ", " << steps;
            // Whatever place the steps reached, some land of the world is in
            // a view this wide, and the screen shows the view.
            const int width = page_->Width(), height = page_->Height();
            winui::DibSection dib(width, height);
            page_->PaintMap(dib.Dc(), width, height);
            int land = 0;
            for (int y = 0; y < height; y += 4)
                for (int x = 0; x < width; x += 4) land += dib.At(x, y) != kSea;
            EXPECT_GT(land, 0) << code << ", " << steps << " steps: only sea";
            EXPECT_EQ(ScreenDiffers(*page_), 0) << code << ", " << steps << " steps";
        }
}

TEST_F(MapPageTest, EnterAndEscCloseTheOpenRegionList) {
    Load();
    Pump();
    std::vector<WPARAM> previewed;
    // The main window's key preview: Esc aborts, Enter in the list fits.
    winui::MessagePump::SetKeyPreview(host_.Handle(), [&](WPARAM key) {
        previewed.push_back(key);
        if (key == VK_ESCAPE) return true;
        return key == VK_RETURN && page_->MapCountriesCbBxKeyDown(GetFocus());
    });
    HWND list = page_->MapCountriesCbBx().Handle();
    SetForegroundWindow(host_.Handle());
    SetFocus(list);
    auto press = [&](WPARAM key) {
        PostMessageA(list, WM_KEYDOWN, key, 1);
        winui::MessagePump::ProcessMessages();
    };
    SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0));
    press(VK_ESCAPE);
    EXPECT_FALSE(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(previewed.empty());  // closing the list aborts nothing

    SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
    page_->MapCountriesCbBx().SetSelectedIndex(0);
    press(VK_RETURN);
    Pump();
    EXPECT_FALSE(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(previewed, std::vector<WPARAM>{VK_RETURN});
    EXPECT_EQ(page_->MapSheet().View().MapView.Left, -180000);  // the world, fitted

    press(VK_ESCAPE);  // with the list closed, Esc is the window's again
    EXPECT_EQ(previewed.back(), static_cast<WPARAM>(VK_ESCAPE));
    winui::MessagePump::SetKeyPreview(nullptr, {});
}

// Moving through the open region list and leaving it with Esc: the list
// names the region the map shows again.
TEST_F(MapPageTest, EscInTheOpenRegionListPutsBackTheRegionShown) {
    Load();
    Pump();
    winui::MessagePump::SetKeyPreview(host_.Handle(), [&](WPARAM key) {
        if (key == VK_ESCAPE) return true;
        return key == VK_RETURN && page_->MapCountriesCbBxKeyDown(GetFocus());
    });
    winui::ComboBox& list = page_->MapCountriesCbBx();
    const int southAmerica = list.FindExact("-- South America");
    ASSERT_GE(southAmerica, 2);
    list.SetSelectedIndex(southAmerica);
    page_->FitBtnClick();
    Pump();
    const TMapRect shown = page_->MapSheet().View().MapView;

    ASSERT_TRUE(testsupport::MakeForeground(host_.Handle(), testsupport::Pump));
    SetFocus(list.Handle());
    // Each key waits for what it does.
    auto dropped = [&] { return SendMessageA(list.Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; };
    auto pressAndWaitFor = [&](WORD key, const std::function<bool()>& done) {
        testsupport::PressKeys({key});
        testsupport::PumpUntil(done);
    };
    pressAndWaitFor(VK_F4, dropped);
    ASSERT_TRUE(SendMessageA(list.Handle(), CB_GETDROPPEDSTATE, 0, 0));
    for (int i = 0; i < 2; ++i) {
        const int before = list.SelectedIndex();
        pressAndWaitFor(VK_UP, [&] { return list.SelectedIndex() != before; });
    }
    ASSERT_NE(list.SelectedIndex(), southAmerica);  // the open list follows the keys
    pressAndWaitFor(VK_ESCAPE, [&] { return !dropped(); });
    testsupport::Pump();
    EXPECT_FALSE(SendMessageA(list.Handle(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(list.SelectedText(), "-- South America");
    EXPECT_TRUE(page_->MapSheet().View().MapView == shown);  // nothing fitted

    // Enter in the open list still shows the region chosen.
    pressAndWaitFor(VK_F4, dropped);
    const int before = list.SelectedIndex();
    pressAndWaitFor(VK_UP, [&] { return list.SelectedIndex() != before; });
    pressAndWaitFor(VK_RETURN, [&] { return !dropped(); });
    testsupport::PumpUntil([&] { return !(page_->MapSheet().View().MapView == shown); });
    EXPECT_EQ(list.SelectedText(), "-- Oceania");
    EXPECT_FALSE(page_->MapSheet().View().MapView == shown);
    winui::MessagePump::SetKeyPreview(nullptr, {});
}

}  // namespace
}  // namespace orvalink
