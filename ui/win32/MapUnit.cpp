/*
 * Runs the "Map Display Settings" dialog over its own copy of a TMapSettingsForm. OnInit builds
 * the controls, and ShowForm and ShowPanels copy form_ into them. Each handler changes form_,
 * directly or through the portable MapForm functions, and then shows it again. Colours, track bar
 * positions and the font go into form_ as soon as they change. The check box, region and layer
 * buttons are read back only by ReadControls, which runs before OK is passed on and before each
 * handler whose form function needs those choices.
 */
#include "ui/win32/MapUnit.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "map/win32/GdiMapCanvas.h"

namespace orvalink {
namespace {

// Picture indices for the nine layer check buttons, in the same order as kLayerHints and the ids
// from kLayerBhtn0 upward.
constexpr int kLayerImages[] = {kAircraftImage, kAircraftLabelsImage, kGroundImage, kAtcImage,  kAtcLabelsImage,
                                kFirImage,      kFirLabelsImage,      kAirportImage, kAirportLabelsImage};
// The dialog's hints: as on the map, but "Show Airports" for the airports.
const char* const kLayerHints[] = {"Show airborne aircrafts", "Show Aircraft Callsigns",
                                   "Show departing and landed aircrafts ", "Show ATC", "Show ATC callsigns",
                                   "Show FIR/ARTCC boundaries", "Show FIR/ARTCC codes", "Show Airports",
                                   "Show airport codes"};

// A horizontal track bar with the range 0 to kMapTrackBarMax and a tick on every step;
// HandleMessage receives its WM_HSCROLL notifications.
HWND MakeTrackBar(HWND parent, int id, int x, int y, int width, int height) {
    HWND bar = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS,
                               x, y, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    SendMessageA(bar, TBM_SETRANGE, TRUE, MAKELONG(0, kMapTrackBarMax));
    SendMessageA(bar, TBM_SETTICFREQ, 1, 0);
    return bar;
}

bool SystemColorDialog(HWND owner, TMapColor& color) {
    // Because this array is static, the 16 custom colours the user defines carry over from one
    // colour dialog to the next while the process runs.
    static COLORREF custom[16] = {};
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.rgbResult = color;
    choose.lpCustColors = custom;
    // CC_RGBINIT opens the dialog on the current colour; if the user cancels, color is left as it
    // was.
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&choose)) return false;
    color = choose.rgbResult;
    return true;
}

bool SystemFontDialog(HWND owner, TMapFont& font) {
    LOGFONTA logFont{};
    HDC screen = GetDC(nullptr);
    // Turns points into a negative logical height, which asks for a character height in pixels: 10
    // pt at 96 dpi gives -MulDiv(10, 96, 72) = -13.
    logFont.lfHeight = -MulDiv(font.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(logFont.lfFaceName, font.name.c_str(), LF_FACESIZE);
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.lpLogFont = &logFont;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontA(&choose)) return false;
    font.name = logFont.lfFaceName;
    // iPointSize is in tenths of a point, so 105 becomes 10; a result below one point is raised to
    // 1.
    font.size = std::max(choose.iPointSize / 10, 1);
    return true;
}

}  // namespace

TMapF::TMapF(TMapSettingsForm form, HIMAGELIST toolbarImages, IHelp& help)
    : form_(std::move(form)), toolbarImages_(toolbarImages), help_(help) {}

winui::Dialog::Layout TMapF::GetLayout() const {
    Layout layout;
    layout.caption = "Map Display Settings";
    layout.clientWidth = 420;
    layout.clientHeight = 442;
    layout.centreOnScreen = true;
    return layout;
}

bool TMapF::OnInit() {
    HWND self = Handle();
    label7_.Create(self, kLabel7Id,
                   "Disabling the map display can save you approx. 40% of the Orvalink memory requirements. If you "
                   "turn this option on you must restart Orvalink to take advantadge of the savings.",
                   10, 8, 400, 44);
    enableChkBx_.Create(self, kEnableChkBxId, "Disable Map Display", 10, 56, 200, 20);

    colorsGBx_.Create(self, kColorsGBxId, "Colors", 10, 82, 400, 182);
    landLbl_.Create(self, 0, "Land", 20, 104, 32, 16);
    landPnl_.Create(self, kLandPnlId, 55, 100, 40, 22);
    seaLbl_.Create(self, 0, "Sea", 105, 104, 28, 16);
    seaPnl_.Create(self, kSeaPnlId, 135, 100, 40, 22);
    for (winui::Swatch* panel : {&landPnl_, &seaPnl_}) {
        panel->SetHint("Click to select a color");
        // Each swatch captures its own pointer, so one handler serves both swatches: the sea
        // swatch passes true and the land swatch passes false.
        panel->onClick = [this, panel] { LandPnlClick(panel == &seaPnl_); };
    }
    firLbl_.Create(self, 0, "FIR/ARTCC area intensity", 20, 132, 150, 16);
    firTrBr_ = MakeTrackBar(self, kFirTrBrId, 20, 148, 130, 28);
    firPnl_.Create(self, kFirPnlId, "", 155, 150, 25, 20, WS_BORDER);
    uirLbl_.Create(self, 0, "UIR area intensity", 20, 180, 150, 16);
    uirTrBr_ = MakeTrackBar(self, kUirTrBrId, 20, 196, 130, 28);
    uirPnl_.Create(self, kUirPnlId, "", 155, 198, 25, 20, WS_BORDER);
    button3_.Create(self, kButton3Id, "Defaults", 20, 232, 75, 24);
    button3_.onClick = [this] { DefaultColorsBtn(); };
    paintBox1_.Create(self, kPreviewPnlId, 200, 100, 200, 150);
    // The group box around it must not paint over the preview.
    SetWindowLongPtrA(colorsGBx_.Handle(), GWL_STYLE, GetWindowLongPtrA(colorsGBx_.Handle(), GWL_STYLE) | WS_CLIPSIBLINGS);
    // The group box clips its siblings, and this call lifts the preview to the top of the z order,
    // so the preview's rectangle is left to the preview alone.
    SetWindowPos(paintBox1_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    paintBox1_.onPaint = [this](HDC dc, int width, int height) {
        // The preview is drawn with an empty icon set; everything it shows comes from form_.
        TMapIcons none;
        TGdiMapCanvas canvas(dc, none);
        PaintMapSettingsPreview(canvas, width, height, form_);
    };

    startUpGBx_.Create(self, kStartUpGBxId, "Start-Up Settings", 10, 272, 400, 122);
    regionLbl_.Create(self, 0, "Region: ", 20, 294, 50, 16);
    regionCmbBx_.Create(self, kRegionCmbBxId, 75, 290, 220, 300);
    mapToolBar_.Create(self, kMapToolBarId, 20, 320, 300, 26);
    mapToolBar_.SetImages(toolbarImages_);
    // Button i gets the id kLayerBtn0 + i, which keeps the position in the layer string and the
    // command id in step.
    for (int i = 0; i < 9; ++i)
        mapToolBar_.AddButton(kLayerBtn0 + i, kLayerImages[i], kLayerHints[i], winui::ToolBar::Kind::Check);
    mapToolBar_.AddSeparator();
    mapToolBar_.AddButton(kFontBtn, kFontImage, "Font");
    mapToolBar_.UseTextsAsHints();
    mapToolBar_.EnableKeyboard();
    // Any command other than the font button is taken as a layer button and turned back into its
    // index 0..8; LayerBtnClick drops anything outside that range.
    mapToolBar_.onClick = [this](int command) {
        if (command == kFontBtn) FontBtnClick();
        else LayerBtnClick(command - kLayerBtn0);
    };
    button2_.Create(self, kButton2Id, "Get current", 20, 358, 90, 24);
    button2_.onClick = [this] { GetCurrentBtn(); };
    button1_.Create(self, kButton1Id, "Defaults", 120, 358, 75, 24);
    button1_.onClick = [this] { DefaultStartUpBtn(); };

    okButton_.Create(self, kOKButtonId, "OK", 150, 406, 80, 26, BS_DEFPUSHBUTTON);
    cancelButton_.Create(self, kCancelButtonId, "Cancel", 240, 406, 80, 26);
    bitBtn1_.Create(self, kBitBtn1Id, "Help", 330, 406, 80, 26);
    bitBtn1_.onClick = [this] { BitBtn1Click(); };

    enableChkBx_.SetChecked(form_.mapDisabled);
    for (const std::string& region : form_.regions) regionCmbBx_.Add(region);
    ShowForm();
    return true;
}

void TMapF::ShowForm() {
    regionCmbBx_.SetSelectedIndex(form_.region);
    for (int i = 0; i < 9; ++i)
        mapToolBar_.SetButtonChecked(kLayerBtn0 + i, static_cast<std::size_t>(i) < form_.layers.size() &&
                                                          form_.layers[static_cast<std::size_t>(i)] == '1');
    SendMessageA(firTrBr_, TBM_SETPOS, TRUE, form_.firTrack);
    SendMessageA(uirTrBr_, TBM_SETPOS, TRUE, form_.uirTrack);
    ShowPanels();
}

void TMapF::ShowPanels() {
    landPnl_.SetColor(form_.land);
    seaPnl_.SetColor(form_.sea);
    const TMapColor colors[2] = {form_.fir, form_.uir};
    winui::Label* panels[2] = {&firPnl_, &uirPnl_};
    for (int i = 0; i < 2; ++i) {
        // A new solid brush for each grey replaces the previous one. Invalidating the label makes
        // it repaint and ask for that brush through WM_CTLCOLORSTATIC.
        panelBrushes_[i].Reset(CreateSolidBrush(colors[i]));
        InvalidateRect(panels[i]->Handle(), nullptr, TRUE);
    }
    paintBox1_.Repaint();
}

void TMapF::ReadControls() {
    // Only the controls that do not write into form_ as they change are read here; the colours,
    // track bars and font are already in form_.
    form_.mapDisabled = enableChkBx_.Checked();
    form_.region = regionCmbBx_.SelectedIndex();
    std::string layers;
    for (int i = 0; i < 9; ++i) layers += mapToolBar_.ButtonChecked(kLayerBtn0 + i) ? '1' : '0';
    form_.layers = layers;
}

void TMapF::LandPnlClick(bool sea) {
    TMapColor color = sea ? form_.sea : form_.land;
    const bool chosen = chooseColor ? chooseColor(color) : SystemColorDialog(Handle(), color);
    if (!chosen) return;
    (sea ? form_.sea : form_.land) = color & 0x00FFFFFF;
    ShowPanels();
}

void TMapF::FirTrBrChange(int position) {
    // false selects the FIR bar (the UIR handler passes true); the form function updates form_
    // from the position, and ShowPanels shows the new grey.
    MapFormTrackBarChange(form_, false, position);
    ShowPanels();
}

void TMapF::UirTrBrChange(int position) {
    MapFormTrackBarChange(form_, true, position);
    ShowPanels();
}

void TMapF::DefaultColorsBtn() {
    MapFormDefaultColors(form_);
    ShowForm();
}

void TMapF::DefaultStartUpBtn() {
    // ReadControls runs first so that form_ holds every current choice before the form function
    // changes part of it and ShowForm shows the result.
    ReadControls();
    MapFormDefaultStartUp(form_);
    ShowForm();
}

void TMapF::GetCurrentBtn() {
    ReadControls();
    MapFormGetCurrent(form_);
    ShowForm();
}

void TMapF::FontBtnClick() {
    TMapFont font = form_.font;
    const bool chosen = chooseFont ? chooseFont(font) : SystemFontDialog(Handle(), font);
    // A cancelled dialog, an empty face name or a size below one point leaves the font unchanged;
    // only the name and size are copied into form_.
    if (!chosen || font.name.empty() || font.size < 1) return;
    form_.font.name = font.name;
    form_.font.size = font.size;
    PreviewBtnClick();
}

void TMapF::PreviewBtnClick() { paintBox1_.Repaint(); }

void TMapF::LayerBtnClick(int button) {
    ReadControls();
    // ReadControls has already stored the toggled button in form_.layers. The form function then
    // gets the index and the button's new state, and ShowForm shows any buttons it changed.
    if (button < 0 || button >= 9) return;
    MapFormLayerClick(form_, button, mapToolBar_.ButtonChecked(kLayerBtn0 + button));
    ShowForm();
}

void TMapF::BitBtn1Click() { help_.ShowContext(HelpContext::kMapSettings); }

bool TMapF::OnCommand(int id, int code) {
    // OK copies the controls into form_ before the base class handles the command, so Form() then
    // holds the final choices.
    if (id == IDOK) ReadControls();
    return Dialog::OnCommand(id, code);
}

bool TMapF::HandleMessage(UINT msg, WPARAM, LPARAM lParam, INT_PTR& result) {
    switch (msg) {
        case WM_HSCROLL: {
            // For a track bar scroll message, lParam is the bar's handle; scroll messages from any
            // other source are returned unhandled.
            const HWND bar = reinterpret_cast<HWND>(lParam);
            const int position = static_cast<int>(SendMessageA(bar, TBM_GETPOS, 0, 0));
            if (bar == firTrBr_) FirTrBrChange(position);
            else if (bar == uirTrBr_) UirTrBrChange(position);
            else return false;
            result = 0;
            return true;
        }
        case WM_CTLCOLORSTATIC: {
            const HWND control = reinterpret_cast<HWND>(lParam);
            const HWND panels[2] = {firPnl_.Handle(), uirPnl_.Handle()};
            for (int i = 0; i < 2; ++i)
                if (control == panels[i] && panelBrushes_[i].Get()) {
                    result = reinterpret_cast<INT_PTR>(panelBrushes_[i].Get());
                    return true;
                }
            return false;
        }
        // The help message (F1) opens the same help context as the Help button.
        case WM_HELP:
            BitBtn1Click();
            result = TRUE;
            return true;
        default: return false;
    }
}

}  // namespace orvalink
