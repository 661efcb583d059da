// The map page over the shipped world map, fir.dat and airports, painted
// through GDI into a DIB and read back pixel by pixel; its scroll bars and
// Back/Forward driven as the user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "data/Analysis.h"
#include "data/FirBoundaries.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "tests/map/MapTestData.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "ui/win32/MapPage.h"
#include "winui/Control.h"
#include "winui/Gdi.h"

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
        ASSERT_TRUE(ReadIcaoCodes(folder_ + "orvalink.dat", prompt_, 0));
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

}  // namespace
}  // namespace orvalink
