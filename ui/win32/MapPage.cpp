#include "ui/win32/MapPage.h"

#include <algorithm>

#include "data/GlobalUnit.h"
#include "data/Analysis.h"
#include "data/ReferenceData.h"
#include "map/win32/GdiMapCanvas.h"

namespace orvalink {
namespace {

constexpr int kToolBarHeight = 26;
constexpr int kRegionListWidth = 190;

struct LayerButton {
    int command;
    TMapLayer layer;
    int image;
    const char* hint;
};

// The layer buttons in the order of the "Startup" text.
constexpr LayerButton kLayerButtons[] = {
    {TMapPage::kAircraftBtn, TMapLayer::Aircraft, kAircraftImage, "Show airborne aircrafts"},
    {TMapPage::kAircraftLabelsBtn, TMapLayer::AircraftLabels, kAircraftLabelsImage, "Show Aircraft Callsigns"},
    {TMapPage::kGroundBtn, TMapLayer::Ground, kGroundImage, "Show departing and landed aircrafts "},
    {TMapPage::kATCBtn, TMapLayer::Atc, kAtcImage, "Show ATC"},
    {TMapPage::kATCLabelsBtn, TMapLayer::AtcLabels, kAtcLabelsImage, "Show ATC callsigns"},
    {TMapPage::kFirBtn, TMapLayer::Fir, kFirImage, "Show FIR/ARTCC boundaries"},
    {TMapPage::kFirLabelsBtn, TMapLayer::FirLabels, kFirLabelsImage, "Show FIR/ARTCC codes"},
    {TMapPage::kAirportBtn, TMapLayer::Airports, kAirportImage, "Show All Airports"},
    {TMapPage::kAirportLabelsBtn, TMapLayer::AirportLabels, kAirportLabelsImage, "Show airport codes"},
};

std::string HomeHint(const std::string& region) { return "Default region (" + region + ")"; }

}  // namespace

TMapPage::TMapPage() : TPageView(kMapPage, "Map") {}

void TMapPage::CreateControls(HWND sheet) {
    icons_.Create();
    mapToolBar_.Create(sheet, kMapToolBarId, 0, 0, 400, kToolBarHeight);
    mapToolBar_.SetImages(icons_.ToolbarImages().Handle());
    mapToolBar_.AddButton(kPrevBtn, kBackImage, "Back");
    mapToolBar_.AddButton(kNextBtn, kForwardImage, "Forward");
    mapToolBar_.AddButton(kHomeBtn, kHomeImage, HomeHint(kWorldRegionName));
    mapToolBar_.AddButton(kFitBtn, kFitImage, "Fit region/country in the display");
    mapToolBar_.AddButton(kFitWorldBtn, kFitWorldImage, "Fit the world in the display");
    mapToolBar_.AddSeparator();
    for (const LayerButton& button : kLayerButtons)
        mapToolBar_.AddButton(button.command, button.image, button.hint, winui::ToolBar::Kind::Check);
    mapToolBar_.UseTextsAsHints();
    mapToolBar_.SetButtonEnabled(kPrevBtn, false);
    mapToolBar_.SetButtonEnabled(kNextBtn, false);
    mapToolBar_.onClick = [this](int command) { ToolClick(command); };
    mapCountriesCbBx_.Create(sheet, kMapCountriesCbBxId, 0, 2, kRegionListWidth, 400);

    paintBox1_.Create(sheet, kPaintBox1Id, 0, kToolBarHeight, 100, 100);
    paintBox1_.onPaint = [this](HDC dc, int width, int height) { PaintMap(dc, width, height); };
    hScrollb_.Create(sheet, kHScrollbId, true, 0, 0, 100, GetSystemMetrics(SM_CYHSCROLL));
    vScrollb_.Create(sheet, kVScrollbId, false, 0, 0, GetSystemMetrics(SM_CXVSCROLL), 100);
    hScrollb_.onScroll = [this](int position, bool end) {
        HorizontalScroll(sheet_.View(), position, end);
        if (end) Repaint();
    };
    vScrollb_.onScroll = [this](int position, bool end) {
        VerticalScroll(sheet_.View(), position, end);
        if (end) Repaint();
    };
    ShowLayerButtons();
}

bool TMapPage::LoadWorldMap(const std::string& programFolder, TSettings& settings, IPrompt& prompt, int pageTop) {
    enabled_ = false;
    if (settings.EnableMap == 0) return false;
    sheet_.SetRegions(CountryNames);
    mapCountriesCbBx_.Clear();
    for (const std::string& region : sheet_.Regions()) mapCountriesCbBx_.Add(region);
    const int columns = std::max(GetSystemMetrics(SM_CXSCREEN), 800);
    const int rows = std::max(GetSystemMetrics(SM_CYSCREEN), 600) - pageTop;
    switch (sheet_.LoadWorldMap(programFolder, settings, columns, rows)) {
        case WorldMapReadResult::NotFound:
            prompt.Show(PromptKind::Warning, PromptButtons::Ok, kWorldMapNotFoundMessage);
            return false;
        case WorldMapReadResult::EmptyOrCorrupted:
            prompt.Show(PromptKind::Warning, PromptButtons::Ok, kWorldMapCorruptedMessage);
            return false;
        case WorldMapReadResult::Ok: break;
    }
    enabled_ = true;
    mapCountriesCbBx_.SetSelectedIndex(sheet_.DefaultRegion());
    mapToolBar_.SetButtonText(kHomeBtn, HomeHint(settings.DefaultRegion));
    ShowLayerButtons();
    Repaint();
    return true;
}

void TMapPage::DataReplaced(bool onShow) {
    sheet_.DataReplaced();
    if (onShow) Repaint();
}

void TMapPage::PaintMap(HDC dc, int width, int height) {
    TGdiMapCanvas::FillBackground(dc, width, height, sheet_.Display().SeaColor);
    if (!enabled_) return;
    TMapScene scene;
    scene.data = &NetworkData;
    scene.lists = &WorkLists;
    scene.display.buttonFace = static_cast<TMapColor>(GetSysColor(COLOR_BTNFACE));
    scene.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    {
        TGdiMapCanvas canvas(dc, icons_);
        sheet_.Paint(scene, canvas, width, height);
    }
    ShowViewState();
}

void TMapPage::Repaint() { paintBox1_.Repaint(); }

void TMapPage::ShowViewState() {
    const TMapViewState& view = sheet_.View();
    hScrollb_.SetState(view.HScroll.Min, view.HScroll.Max, view.HScroll.PageSize, view.HScroll.Position);
    hScrollb_.SetChanges(view.HScroll.SmallChange, view.HScroll.LargeChange);
    vScrollb_.SetState(view.VScroll.Min, view.VScroll.Max, view.VScroll.PageSize, view.VScroll.Position);
    vScrollb_.SetChanges(view.VScroll.SmallChange, view.VScroll.LargeChange);
    mapToolBar_.SetButtonEnabled(kPrevBtn, sheet_.History().CanGoBack());
    mapToolBar_.SetButtonEnabled(kNextBtn, sheet_.History().CanGoForward());
}

void TMapPage::ShowLayerButtons() {
    for (const LayerButton& button : kLayerButtons)
        mapToolBar_.SetButtonChecked(button.command, sheet_.Layers()[button.layer]);
}

void TMapPage::Arrange(int width, int height, const MainLayoutResult&) {
    const int barWidth = std::max(width - kRegionListWidth - 8, 0);
    mapToolBar_.SetBounds(0, 0, barWidth, kToolBarHeight);
    mapCountriesCbBx_.SetBounds(barWidth + 4, 2, kRegionListWidth, 400);
    const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL), scrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int boxWidth = std::max(width - scrollWidth, 0);
    const int boxHeight = std::max(height - kToolBarHeight - scrollHeight, 0);
    paintBox1_.SetBounds(0, kToolBarHeight, boxWidth, boxHeight);
    vScrollb_.SetBounds(boxWidth, kToolBarHeight, scrollWidth, boxHeight);
    hScrollb_.SetBounds(0, kToolBarHeight + boxHeight, boxWidth, scrollHeight);
}

void TMapPage::SetBusy(bool busy, const TNetworkData&) {
    mapToolBar_.SetAllEnabled(!busy);
    mapCountriesCbBx_.SetEnabled(!busy);
    if (!busy) ShowViewState();
}

void TMapPage::ToolClick(int command) {
    switch (command) {
        case kPrevBtn: PrevBtnClick(); return;
        case kNextBtn: NextBtnClick(); return;
        case kHomeBtn: HomeBtnClick(); return;
        case kFitBtn: FitBtnClick(); return;
        case kFitWorldBtn: FitWorldBtnClick(); return;
        default: break;
    }
    for (const LayerButton& button : kLayerButtons)
        if (button.command == command) {
            sheet_.SetLayer(button.layer, mapToolBar_.ButtonChecked(command));
            ShowLayerButtons();
            Repaint();
        }
}

void TMapPage::FitBtnClick() {
    if (mapCountriesCbBx_.SelectedIndex() < 0) mapCountriesCbBx_.SetSelectedIndex(0);
    sheet_.FitRegion(mapCountriesCbBx_.SelectedIndex());
    Repaint();
}

void TMapPage::FitWorldBtnClick() {
    mapCountriesCbBx_.SetSelectedIndex(0);
    FitBtnClick();
}

void TMapPage::HomeBtnClick() {
    if (!enabled_) return;
    mapCountriesCbBx_.SetSelectedIndex(sheet_.DefaultRegion());
    FitBtnClick();
}

void TMapPage::PrevBtnClick() {
    if (sheet_.Back()) Repaint();
}

void TMapPage::NextBtnClick() {
    if (sheet_.Forward()) Repaint();
}

bool TMapPage::MapCountriesCbBxKeyDown(HWND focus) {
    if (!focus || (focus != mapCountriesCbBx_.Handle() && GetParent(focus) != mapCountriesCbBx_.Handle())) return false;
    if (mapCountriesCbBx_.SelectedIndex() < 0) return false;
    FitBtnClick();
    return true;
}

}  // namespace orvalink
