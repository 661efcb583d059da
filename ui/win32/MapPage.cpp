/*
 * Runs the main window's map page: a toolbar, a region list, a paint box and two scroll bars, with
 * the map's state held in sheet_. The tables kLayerButtons and kModeButtons drive the toolbar
 * buttons, the right-click mode menu and the dispatch in ToolClick. Named commands go to handlers
 * or callbacks; the rest go to ModeClick and LayerClick. Every paint and mouse event builds a
 * fresh scene with SceneNow and passes it to sheet_. LoadWorldMap may run before or after
 * CreateControls, and whichever runs second calls ShowWorldMap. While busy, the toolbar and the
 * list are disabled, and SetBusy(false) restores the buttons' states.
 */
#include "ui/win32/MapPage.h"

#include <commdlg.h>

#include <algorithm>

#include "data/Analysis.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "map/win32/GdiMapCanvas.h"
#include "ui/PageFormatters.h"
#include "winui/Menu.h"

namespace orvalink {
namespace {

// Height of one toolbar row. Arrange measures at three rows and never goes below one.
constexpr int kButtonRowHeight = 26;
// Width of the region list at the toolbar's right. The toolbar gets the rest, less an 8 pixel gap.
constexpr int kRegionListWidth = 190;

// One layer's toolbar button: its command, the layer it switches in sheet_, its image and its
// hint.
struct LayerButton {
    int command;
    TMapLayer layer;
    int image;
    const char* hint;
    bool traffic;  // off in weather mode
};

// The layer buttons in the order of the "Startup" text.
constexpr LayerButton kLayerButtons[] = {
    {TMapPage::kAircraftBtn, TMapLayer::Aircraft, kAircraftImage, "Show airborne aircrafts", true},
    {TMapPage::kAircraftLabelsBtn, TMapLayer::AircraftLabels, kAircraftLabelsImage, "Show Aircraft Callsigns", true},
    {TMapPage::kGroundBtn, TMapLayer::Ground, kGroundImage, "Show departing and landed aircrafts ", true},
    {TMapPage::kATCBtn, TMapLayer::Atc, kAtcImage, "Show ATC", true},
    {TMapPage::kATCLabelsBtn, TMapLayer::AtcLabels, kAtcLabelsImage, "Show ATC callsigns", true},
    {TMapPage::kFirBtn, TMapLayer::Fir, kFirImage, "Show FIR/ARTCC boundaries", false},
    {TMapPage::kFirLabelsBtn, TMapLayer::FirLabels, kFirLabelsImage, "Show FIR/ARTCC codes", false},
    {TMapPage::kAirportBtn, TMapLayer::Airports, kAirportImage, "Show All Airports", true},
    {TMapPage::kAirportLabelsBtn, TMapLayer::AirportLabels, kAirportLabelsImage, "Show airport codes", true},
};

// One mouse mode, shown both as a group-check toolbar button and as an item of the paint box's
// right-click menu, each with its own id.
struct ModeButton {
    int command;
    int item;
    TMapMouseMode mode;
    int image;
    const char* hint;
    const char* caption;  // of the popup item
};

// This order is the order of the buttons and of the popup menu's items.
constexpr ModeButton kModeButtons[] = {
    {TMapPage::kDefBtn, TMapPage::kSelectItem, TMapMouseMode::Select, kSelectImage, "Select mode (access extra info)",
     "Select (Info)"},
    {TMapPage::kZoomInBtn, TMapPage::kZoomInItem, TMapMouseMode::ZoomIn, kZoomInImage, "Zoom In mode", "Zoom In"},
    {TMapPage::kZoomOutBtn, TMapPage::kZoomOutItem, TMapMouseMode::ZoomOut, kZoomOutImage, "Zoom Out mode",
     "Zoom Out"},
    {TMapPage::kZoomWinBtn, TMapPage::kZoomWindowItem, TMapMouseMode::ZoomWindow, kZoomWinImage, "Zoom Window mode",
     "Zoom Window"},
    {TMapPage::kMoveBtn, TMapPage::kMoveItem, TMapMouseMode::Move, kMoveImage, "Move (click) or Pan (drag) mode",
     "Move (click) or Pan (drag)"},
};

// For example "Europe" gives "Default region (Europe)".
std::string HomeHint(const std::string& region) { return "Default region (" + region + ")"; }

// Draws on the picture the paint box shows, until its next paint.
class TWindowOverlay : public IMapCanvas {
public:
    // The device context is taken here and kept for the overlay's whole life.
    TWindowOverlay(HWND window, const TMapIcons& icons)
        : window_(window), dc_(GetDC(window)), canvas_(std::make_unique<TGdiMapCanvas>(dc_, icons))
    {
    }
    ~TWindowOverlay() override
    {
        // The canvas draws on dc_, so it is destroyed first and the DC is released only after it.
        canvas_.reset();
        ReleaseDC(window_, dc_);
    }
    // Each drawing call is passed unchanged to the GDI canvas.
    void SetPen(const TMapPen& pen) override { canvas_->SetPen(pen); }
    void SetBrush(const TMapBrush& brush) override { canvas_->SetBrush(brush); }
    void SetFont(const TMapFont& font) override { canvas_->SetFont(font); }
    void Polygon(const TMapPoint* points, int count) override { canvas_->Polygon(points, count); }
    void Polyline(const TMapPoint* points, int count) override { canvas_->Polyline(points, count); }
    void Rectangle(int l, int t, int r, int b) override { canvas_->Rectangle(l, t, r, b); }
    void Ellipse(int l, int t, int r, int b) override { canvas_->Ellipse(l, t, r, b); }
    void TextOut(int x, int y, const std::string& text) override { canvas_->TextOut(x, y, text); }
    TTextSize TextExtent(const std::string& text) override { return canvas_->TextExtent(text); }
    void Pixel(int x, int y, TMapColor color) override { canvas_->Pixel(x, y, color); }
    void DrawIcon(TMapIconSet set, int index, int x, int y) override { canvas_->DrawIcon(set, index, x, y); }

private:
    HWND window_;
    HDC dc_;
    std::unique_ptr<TGdiMapCanvas> canvas_;
};

}  // namespace

TMapPage::TMapPage() : TPageView(kMapPage, "Map") {}

void TMapPage::CreateControls(HWND sheet) {
    // Icons and cursors come first, because the toolbar's image list and the paint box's cursor
    // use them.
    icons_.Create();
    cursors_.Create();
    // Made 400 wide and one row high; Arrange gives it its real size.
    mapToolBar_.Create(sheet, kMapToolBarId, 0, 0, 400, kButtonRowHeight,
                       TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE | CCS_NORESIZE | CCS_NODIVIDER);
    mapToolBar_.SetImages(icons_.ToolbarImages().Handle());
    mapToolBar_.AddButton(kPrevBtn, kBackImage, "Back");
    mapToolBar_.AddButton(kNextBtn, kForwardImage, "Forward");
    mapToolBar_.AddButton(kHomeBtn, kHomeImage, HomeHint(kWorldRegionName));
    mapToolBar_.AddButton(kFitBtn, kFitImage, "Fit region/country in the display");
    mapToolBar_.AddButton(kFitWorldBtn, kFitWorldImage, "Fit the world in the display");
    mapToolBar_.AddSeparator();
    for (const ModeButton& button : kModeButtons)
        mapToolBar_.AddButton(button.command, button.image, button.hint, winui::ToolBar::Kind::GroupCheck);
    mapToolBar_.AddSeparator();
    for (const LayerButton& button : kLayerButtons)
        mapToolBar_.AddButton(button.command, button.image, button.hint, winui::ToolBar::Kind::Check);
    mapToolBar_.AddSeparator();
    mapToolBar_.AddButton(kFontBtn, kFontImage, "Change font");
    mapToolBar_.AddButton(kFont1Btn, kFontUpImage, "Increase font size");
    mapToolBar_.AddButton(kFont2Btn, kFontDownImage, "Decrease font size");
    mapToolBar_.AddButton(kRepaintBtn, kRepaintImage, "Refresh display and remove markings");
    mapToolBar_.AddButton(kMapSettingsBtn, kMapSettingsImage, "Map display settings");
    mapToolBar_.AddSeparator();
    mapToolBar_.AddButton(kWxBtn, kWxImage, "Toggle weather mode", winui::ToolBar::Kind::Check);
    mapToolBar_.AddButton(kWxLabelsBtn, kWxLabelsImage, "Weather station labels", winui::ToolBar::Kind::Check);
    mapToolBar_.AddButton(kGetWxBtn, kGetWxImage, "Download and display weather");
    mapToolBar_.AddButton(kFilterBtn2, kFilterImage, "Filter the displayed METARs", winui::ToolBar::Kind::Check);
    mapToolBar_.AddButton(kWxSettingsBtn, kWxSettingsImage, "Weather Settings");
    mapToolBar_.UseTextsAsHints();
    // Back and Forward start disabled. ShowViewState sets them from the history after each paint.
    mapToolBar_.SetButtonEnabled(kPrevBtn, false);
    mapToolBar_.SetButtonEnabled(kNextBtn, false);
    // Select starts checked, the same mode ShowWorldMap sets.
    mapToolBar_.SetButtonChecked(kDefBtn, true);
    mapToolBar_.onClick = [this](int command) { ToolClick(command); };
    mapToolBar_.EnableKeyboard();  // zoom, modes and layers by keys too
    mapCountriesCbBx_.Create(sheet, kMapCountriesCbBxId, 0, 2, kRegionListWidth, 400);

    // Placed below the toolbar at its current height; Arrange gives the real bounds.
    paintBox1_.Create(sheet, kPaintBox1Id, 0, toolBarHeight_, 100, 100);
    paintBox1_.onPaint = [this](HDC dc, int width, int height) { PaintMap(dc, width, height); };
    paintBox1_.onMouseDown = [this](int x, int y, bool left, WPARAM keys) {
        // Ignored until a map is loaded and while the page is busy. A right click opens the mode
        // menu instead of going to the sheet.
        if (!enabled_ || busy_) return;
        if (!left) {
            PopupMenu3(x, y);
            return;
        }
        TMapModifiers modifiers;
        modifiers.shift = (keys & MK_SHIFT) != 0;
        modifiers.ctrl = (keys & MK_CONTROL) != 0;
        // The mouse message carries Shift and Control but not Alt, so Alt is read from the key
        // state, whose 0x8000 bit means the key is down.
        modifiers.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
        sheet_.MouseDown(SceneNow(), *this, x, y, modifiers);
    };
    paintBox1_.onMouseMove = [this](int x, int y, WPARAM keys) {
        if (!enabled_ || busy_) return;
        sheet_.MouseMove(SceneNow(), *this, x, y, (keys & MK_LBUTTON) != 0);
    };
    paintBox1_.onMouseUp = [this](int x, int y, bool left) {
        // Unlike press and move, a release is passed on while busy, so a drag begun earlier still
        // ends.
        if (!enabled_ || !left) return;
        sheet_.MouseUp(SceneNow(), *this, x, y);
    };
    hScrollb_.Create(sheet, kHScrollbId, true, 0, 0, 100, GetSystemMetrics(SM_CYHSCROLL));
    // A view across the date line lies beyond the bar's range; its steps
    // move it by their own size, across the date line and round the world.
    hScrollb_.SetUnboundedSteps(true);
    vScrollb_.Create(sheet, kVScrollbId, false, 0, 0, GetSystemMetrics(SM_CXVSCROLL), 100);
    hScrollb_.onScroll = [this](int position, bool end) {
        // This is a reference, so after HorizontalScroll it reads the updated position.
        const TMapViewState& view = sheet_.View();
        HorizontalScroll(sheet_.View(), position, end);
        // Turned back past the date line: the next step of a held arrow
        // goes on from there.
        if (view.HScroll.Position != position)
            hScrollb_.SetState(view.HScroll.Min, view.HScroll.Max, view.HScroll.PageSize, view.HScroll.Position);
        // Repaints only once the scroll ends, not at each step.
        if (end) Repaint();
    };
    vScrollb_.onScroll = [this](int position, bool end) {
        VerticalScroll(sheet_.View(), position, end);
        if (end) Repaint();
    };
    // The buttons show sheet_'s state, which may already be set before the controls exist.
    ShowLayerButtons();
    ShowWeatherButtons();
    ShowCursor();
    // When the map loaded before the page was made, its regions and state are shown now.
    if (enabled_) ShowWorldMap();
}

bool TMapPage::LoadWorldMap(const std::string& programFolder, TSettings& settings, IPrompt& prompt, int pageTop) {
    // The page stays disabled until the load succeeds. A switched-off or failed map leaves the
    // page painting only the sea colour.
    enabled_ = false;
    if (settings.EnableMap == 0) return false;
    sheet_.SetRegions(CountryNames);
    // Screen size, at least 800 by 600, less the page's top, gives the grid the map is loaded for.
    // For example, 1920x1080 with pageTop 100 gives 1920 columns and 980 rows.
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
    homeHint_ = HomeHint(settings.DefaultRegion);
    // If the page exists it is updated now; otherwise CreateControls does it.
    if (Created()) ShowWorldMap();
    return true;
}

// The loaded map on the page's controls: the regions, the home button's
// hint, the mouse mode and the layers. A page made after the load gets
// them when it is made.
void TMapPage::ShowWorldMap() {
    mapCountriesCbBx_.Clear();
    // The list is refilled from sheet_'s regions and sized so the longest name fits.
    for (const std::string& region : sheet_.Regions()) mapCountriesCbBx_.Add(region);
    mapCountriesCbBx_.FitDropDownWidth();
    mapCountriesCbBx_.SetSelectedIndex(sheet_.DefaultRegion());
    mapToolBar_.SetButtonText(kHomeBtn, homeHint_);
    // Each showing of a map resets the mouse mode to Select.
    ModeClick(TMapMouseMode::Select);
    ShowLayerButtons();
    Repaint();
}

void TMapPage::DataReplaced(bool onShow) {
    sheet_.DataReplaced();
    // Repaints only when asked. Otherwise the new data show at the next paint.
    if (onShow) Repaint();
}

// A new scene on each call, from the global network data and lists. Weather is added only in
// weather mode, and selected pilot rows only when MapMark is 50000.
TMapScene TMapPage::SceneNow() const {
    TMapScene scene;
    scene.data = &NetworkData;
    scene.lists = &WorkLists;
    scene.display.buttonFace = static_cast<TMapColor>(GetSysColor(COLOR_BTNFACE));
    scene.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // Reads the current network and booking mode when it is called, not when the scene was built.
    scene.formatAtcLevel = [](const std::string& rating) {
        return FormatAtcLevel(rating, NetworkData.CurrentNetwork, NetworkData.BookingMode);
    };
    if (sheet_.WeatherMode() && weatherView) scene.weather = weatherView();
    if (NetworkData.MapMark == 50000 && selectedPilotRows) scene.selectedPilotRows = selectedPilotRows();
    return scene;
}

void TMapPage::PaintMap(HDC dc, int width, int height) {
    // The sea colour is filled even without a map, so an unloaded page shows a plain background.
    TGdiMapCanvas::FillBackground(dc, width, height, sheet_.Display().SeaColor);
    if (!enabled_) return;
    {
        // Scoped so the canvas is gone before the scroll bars and buttons are updated.
        TGdiMapCanvas canvas(dc, icons_, &glyphs_);
        sheet_.Paint(SceneNow(), canvas, width, height);
    }
    ShowViewState();
}

void TMapPage::Repaint() { paintBox1_.Repaint(); }

void TMapPage::RepaintNow() { paintBox1_.RepaintNow(); }

void TMapPage::ShowViewState() {
    const TMapViewState& view = sheet_.View();
    hScrollb_.SetState(view.HScroll.Min, view.HScroll.Max, view.HScroll.PageSize, view.HScroll.Position);
    hScrollb_.SetChanges(view.HScroll.SmallChange, view.HScroll.LargeChange);
    vScrollb_.SetState(view.VScroll.Min, view.VScroll.Max, view.VScroll.PageSize, view.VScroll.Position);
    vScrollb_.SetChanges(view.VScroll.SmallChange, view.VScroll.LargeChange);
    // While busy, SetBusy has disabled every button; enabling Back or Forward here would undo
    // that.
    if (busy_) return;
    mapToolBar_.SetButtonEnabled(kPrevBtn, sheet_.History().CanGoBack());
    mapToolBar_.SetButtonEnabled(kNextBtn, sheet_.History().CanGoForward());
}

void TMapPage::ShowLayerButtons() {
    for (const LayerButton& button : kLayerButtons)
        mapToolBar_.SetButtonChecked(button.command, sheet_.Layers()[button.layer]);
}

void TMapPage::ShowWeatherButtons() {
    mapToolBar_.SetButtonChecked(kWxBtn, sheet_.WeatherMode());
    const int mode = sheet_.WxLabelMode();
    // Label mode 2 checks the button, 1 shows it indeterminate, and any other value leaves it
    // plain.
    mapToolBar_.SetButtonChecked(kWxLabelsBtn, mode == 2);
    mapToolBar_.SetButtonIndeterminate(kWxLabelsBtn, mode == 1);
    if (busy_) return;
    for (const LayerButton& button : kLayerButtons)
        if (button.traffic) mapToolBar_.SetButtonEnabled(button.command, !sheet_.WeatherMode());
}

void TMapPage::Arrange(int width, int height, const MainLayoutResult&) {
    // For example, width 800 gives a bar 800 - 190 - 8 = 602 wide; it is never negative.
    const int barWidth = std::max(width - kRegionListWidth - 8, 0);
    // Set three rows high first so NeededHeight can measure the wrapped buttons at this width.
    mapToolBar_.SetBounds(0, 0, barWidth, kButtonRowHeight * 3);
    // A narrow window wraps the buttons into more rows.
    toolBarHeight_ = std::max(mapToolBar_.NeededHeight() + 2, kButtonRowHeight);
    // For example, two rows measured at 52 give 54.
    mapToolBar_.SetBounds(0, 0, barWidth, toolBarHeight_);
    mapCountriesCbBx_.SetBounds(barWidth + 4, 2, kRegionListWidth, 400);
    const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL), scrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int boxWidth = std::max(width - scrollWidth, 0);
    // The paint box takes what the toolbar and the horizontal bar leave. The vertical bar sits to
    // its right and the horizontal bar below it.
    const int boxHeight = std::max(height - toolBarHeight_ - scrollHeight, 0);
    paintBox1_.SetBounds(0, toolBarHeight_, boxWidth, boxHeight);
    vScrollb_.SetBounds(boxWidth, toolBarHeight_, scrollWidth, boxHeight);
    hScrollb_.SetBounds(0, toolBarHeight_ + boxHeight, boxWidth, scrollHeight);
}

void TMapPage::SetBusy(bool busy, const TNetworkData&) {
    busy_ = busy;
    mapToolBar_.SetAllEnabled(!busy);
    mapCountriesCbBx_.SetEnabled(!busy);
    // SetAllEnabled enabled everything, so these calls disable again the history and traffic
    // buttons whose state says so.
    if (!busy) {
        ShowViewState();
        ShowWeatherButtons();
    }
}

void TMapPage::ToolClick(int command) {
    switch (command) {
        case kPrevBtn: PrevBtnClick(); return;
        case kNextBtn: NextBtnClick(); return;
        case kHomeBtn: HomeBtnClick(); return;
        case kFitBtn: FitBtnClick(); return;
        case kFitWorldBtn: FitWorldBtnClick(); return;
        case kFontBtn: FontBtnClick(); return;
        case kFont1Btn: Font1BtnClick(); return;
        case kFont2Btn: Font2BtnClick(); return;
        case kRepaintBtn: RepaintBtnClick(); return;
        case kMapSettingsBtn:
            if (onMapSettings) onMapSettings();
            return;
        case kWxBtn: WxBtnClick(); return;
        case kWxLabelsBtn: WxLabelsBtnClick(); return;
        case kGetWxBtn:
            if (onGetWeather) onGetWeather();
            return;
        case kFilterBtn2:
            // Passes the button's checked state after the click.
            if (onWeatherFilter) onWeatherFilter(mapToolBar_.ButtonChecked(kFilterBtn2));
            return;
        case kWxSettingsBtn:
            if (onWeatherSettings) onWeatherSettings();
            return;
        default: break;
    }
    // A command not named above switches mode if it is a mode button, and is also tried as a
    // layer; LayerClick ignores commands it doesn't know.
    for (const ModeButton& button : kModeButtons)
        if (button.command == command) ModeClick(button.mode);
    LayerClick(command);
}

void TMapPage::ModeClick(TMapMouseMode mode) {
    for (const ModeButton& button : kModeButtons)
        if (button.mode == mode) mapToolBar_.SetButtonChecked(button.command, true);
    sheet_.SetMouseMode(mode, *this);
}

void TMapPage::LayerClick(int command) {
    for (const LayerButton& button : kLayerButtons)
        if (button.command == command) {
            // The layer takes the button's state as it is after the click.
            sheet_.SetLayer(button.layer, mapToolBar_.ButtonChecked(command));
            ShowLayerButtons();
            Repaint();
        }
}

void TMapPage::PopupMenu3(int x, int y) {
    winui::PopupMenu menu;
    for (const ModeButton& button : kModeButtons) {
        menu.Items().AddItem(button.item, button.caption);
        // The current mode is shown checked.
        menu.Items().SetChecked(button.item, sheet_.Interaction().Mode() == button.mode);
    }
    POINT at{x, y};
    ClientToScreen(paintBox1_.Handle(), &at);
    // The result is the chosen item's id. A result that matches no item changes nothing.
    const int chosen = menu.Track(paintBox1_.Handle(), at.x, at.y);
    for (const ModeButton& button : kModeButtons)
        if (button.item == chosen) ModeClick(button.mode);
}

void TMapPage::FontBtnClick() {
    TMapFont font = sheet_.Display().font;
    LOGFONTA logFont{};
    HDC screen = GetDC(nullptr);
    // Converts points to a negative character height in logical units. For example, size 10 at 96
    // dpi gives -MulDiv(10, 96, 72) = -13.
    logFont.lfHeight = -MulDiv(font.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(logFont.lfFaceName, font.name.c_str(), LF_FACESIZE);
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = GetAncestor(Sheet(), GA_ROOT);
    choose.lpLogFont = &logFont;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontA(&choose)) return;
    font.name = logFont.lfFaceName;
    // iPointSize is in tenths of a point. For example, 95 gives 9, and anything below 10 gives 1.
    font.size = std::max(choose.iPointSize / 10, 1);
    sheet_.SetFont(font);
    Repaint();
}

void TMapPage::Font1BtnClick() {
    sheet_.ChangeFontSize(1);
    Repaint();
}

void TMapPage::Font2BtnClick() {
    // When ChangeFontSize reports false, the size is unchanged and the beep is all that happens.
    if (!sheet_.ChangeFontSize(-1)) {
        Beep();
        return;
    }
    Repaint();
}

void TMapPage::RepaintBtnClick() {
    // MapMark 0 drops the markings, including the selected pilot rows that SceneNow adds at 50000.
    NetworkData.MapMark = 0;
    Repaint();
}

void TMapPage::WxBtnClick() {
    const bool down = mapToolBar_.ButtonChecked(kWxBtn);
    if (down) {
        // With no weather provider the view is empty and counts as no weather.
        const TMapWeatherView wx = weatherView ? weatherView() : TMapWeatherView{};
        // Empty weather or a source above 2 counts as none, and the user is asked to download. Yes
        // leaves the button checked without switching the mode here; no unchecks it.
        if (wx.items.empty() || wx.source > 2) {
            const bool yes = prompt && prompt->Show(PromptKind::Confirmation, PromptButtons::YesNo,
                                                    "No weather data exist. Download METAR reports for map region ?") ==
                                           PromptAnswer::Yes;
            if (yes && onGetWeather) {
                onGetWeather();
            } else {
                mapToolBar_.SetButtonChecked(kWxBtn, false);
            }
            return;
        }
    }
    SetWeatherMode(down);
}

void TMapPage::SetWeatherMode(bool on) {
    sheet_.SetWeatherMode(on);
    ShowWeatherButtons();
    Repaint();
}

void TMapPage::WxLabelsBtnClick() {
    sheet_.AdvanceWxLabelMode();
    ShowWeatherButtons();
    // Repaints only when labels can show, that is in weather mode with weather items.
    if (sheet_.WeatherMode() && weatherView && !weatherView().items.empty()) Repaint();
}

void TMapPage::ShowView(const TMapRect& view) {
    sheet_.View().SetView(view);
    Repaint();
}

// A list with a known view moves there; otherwise the default region is fitted. Weather mode is
// turned on either way.
void TMapPage::ShowWeather(const TWeatherMapList& list) {
    if (list.ViewKnown) {
        ShowView({list.View.West, list.View.North, list.View.East, list.View.South});
    } else {
        sheet_.FitRegion(sheet_.DefaultRegion());
    }
    SetWeatherMode(true);
}

std::string TMapPage::VisibleRegionPrefixes(char separator) const {
    // The prefixes come from the view projected onto the paint box's current size.
    return GetVisibleRegionPrefixes(ProjectionOf(sheet_.View(), paintBox1_.Width(),
                                                 paintBox1_.Height(), GetSystemMetrics(SM_CXSCREEN)),
                                    separator);
}

void TMapPage::ApplySettings(const TSettings& settings, bool startupLayers) {
    sheet_.ApplyDisplaySettings(settings, startupLayers);
    ShowLayerButtons();
}

std::string TMapPage::ChosenRegion() const {
    // Gives an empty string when nothing is selected.
    return mapCountriesCbBx_.SelectedIndex() < 0 ? std::string() : mapCountriesCbBx_.SelectedText();
}

void TMapPage::ShowBusyCursor(bool busy) {
    busyCursor_ = busy;
    ShowCursor();
}

void TMapPage::FitBtnClick() {
    // With no selection, index 0 is used, the same entry FitWorldBtnClick picks.
    if (mapCountriesCbBx_.SelectedIndex() < 0) mapCountriesCbBx_.SetSelectedIndex(0);
    sheet_.FitRegion(mapCountriesCbBx_.SelectedIndex());
    Repaint();
}

void TMapPage::FitWorldBtnClick() {
    mapCountriesCbBx_.SetSelectedIndex(0);
    FitBtnClick();
}

void TMapPage::HomeBtnClick() {
    // Without a loaded map the list holds no regions to pick.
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

// When the drop-down closes cancelled, puts back the entry that was selected when it opened. For
// example, browsing from entry 3 to 7 and cancelling returns to 3.
bool TRegionList::OnCommand(int code) {
    switch (code) {
        case CBN_DROPDOWN:
            // The selection at opening, restored if the list is cancelled.
            named_ = SelectedIndex();
            cancelled_ = false;
            break;
        case CBN_SELENDCANCEL: cancelled_ = true; break;
        case CBN_SELENDOK: cancelled_ = false; break;
        case CBN_CLOSEUP:
            // After the list has closed, so nothing sets the entry it left.
            if (cancelled_ && named_ >= 0 && named_ < Count() && SelectedIndex() != named_) SetSelectedIndex(named_);
            cancelled_ = false;
            break;
        default: break;
    }
    return ComboBox::OnCommand(code);
}

bool TMapPage::MapCountriesCbBxKeyDown(HWND focus) {
    // Acts only when the list or its child window has the focus. False leaves the key to the
    // caller.
    if (!focus || (focus != mapCountriesCbBx_.Handle() && GetParent(focus) != mapCountriesCbBx_.Handle())) return false;
    // Nothing to fit without a selection.
    if (mapCountriesCbBx_.SelectedIndex() < 0) return false;
    FitBtnClick();
    return true;
}

// ---- IMapWindow --------------------------------------------------------------

std::unique_ptr<IMapCanvas> TMapPage::Overlay() {
    // Before the paint box exists there is no overlay, and the caller gets null.
    if (!paintBox1_.Handle()) return nullptr;
    return std::make_unique<TWindowOverlay>(paintBox1_.Handle(), icons_);
}

void TMapPage::Beep() { MessageBeep(MB_OK); }

TMapCursor TMapPage::ShownCursor() const {
    // The busy hourglass comes first, then a form cursor other than Default, then the mouse mode's
    // cursor.
    return busyCursor_ ? TMapCursor::HourGlass : formCursor_ != TMapCursor::Default ? formCursor_ : cursor_;
}

void TMapPage::ShowCursor() { paintBox1_.SetCursor(cursors_.Get(ShownCursor())); }

void TMapPage::SetCursor(TMapCursor cursor) {
    cursor_ = cursor;
    ShowCursor();
}

void TMapPage::SetFormCursor(TMapCursor cursor) {
    formCursor_ = cursor;
    ShowCursor();
}

void TMapPage::SetHint(const std::string& text, bool show) { paintBox1_.SetHint(text, show); }

void TMapPage::SetPositionText(const std::string& text) {
    if (onPositionText) onPositionText(text);
}

void TMapPage::OpenFlightDetails(int row, const std::string& callsign) {
    if (onFlightDetails) onFlightDetails(row, callsign);
}

void TMapPage::OpenAtcDetails(int row, const std::string& callsign) {
    if (onAtcDetails) onAtcDetails(row, callsign);
}

void TMapPage::ShowDecodedMetar(int item, const std::string& station, int x, int y, bool rightHalf, bool lowerHalf) {
    POINT at{x, y};
    // The callback gets the point in screen coordinates.
    ClientToScreen(paintBox1_.Handle(), &at);
    if (onDecodedMetar) onDecodedMetar(item, station, at, rightHalf, lowerHalf);
}

void TMapPage::ShowMessage(const std::string& text) {
    // With no prompt set, the message is dropped.
    if (prompt) prompt->Show(PromptKind::Information, PromptButtons::Ok, text);
}

}  // namespace orvalink
