// "Map Display Settings" (TMapF, unit MapUnit): switching the map display
// off, the land, sea and sector colours with a preview, and the start-up
// region, layer buttons and font of the map. The form behind it is
// portable (MapSettingsForm); this window shows it and reports the clicks.
// Only OK changes settings, and the launcher stores them.
#pragma once

#include <windows.h>
// The map canvas's TextOut is ours, not the Win32 macro.
#undef TextOut

#include <functional>
#include <string>

#include "base/Help.h"
#include "map/win32/MapIcons.h"
#include "ui/MapSettingsForm.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"
#include "winui/PaintBox.h"
#include "winui/Swatch.h"
#include "winui/ToolBar.h"

namespace orvalink {

class TMapF : public winui::Dialog {
public:
    enum : int {
        kLabel7Id = 2401, kEnableChkBxId, kColorsGBxId, kLandPnlId, kSeaPnlId, kFirPnlId, kUirPnlId, kFirTrBrId,
        kUirTrBrId, kButton3Id, kPreviewPnlId, kStartUpGBxId, kRegionCmbBxId, kMapToolBarId, kButton2Id, kButton1Id,
        kOKButtonId = IDOK, kCancelButtonId = IDCANCEL, kBitBtn1Id = 2450,
        // The check buttons, in MapLayerString order, then the font button.
        kLayerBtn0 = 2460, kFontBtn = kLayerBtn0 + 9,
    };

    // toolbarImages: the map's tool bar pictures; help for help context 26.
    TMapF(TMapSettingsForm form, HIMAGELIST toolbarImages, IHelp& help);

    const TMapSettingsForm& Form() const { return form_; }

    // The handlers, as the controls call them.
    void LandPnlClick(bool sea);
    void FirTrBrChange(int position);
    void UirTrBrChange(int position);
    void DefaultColorsBtn();
    void DefaultStartUpBtn();
    void GetCurrentBtn();
    void FontBtnClick();
    void PreviewBtnClick();
    void LayerBtnClick(int button);
    void BitBtn1Click();

    // The colour and font dialogs; none set: the system's own.
    std::function<bool(TMapColor& color)> chooseColor;
    std::function<bool(TMapFont& font)> chooseFont;

    winui::CheckBox& EnableChkBx() { return enableChkBx_; }
    winui::ComboBox& RegionCmbBx() { return regionCmbBx_; }
    winui::ToolBar& MapToolBar() { return mapToolBar_; }
    HWND FirTrBr() const { return firTrBr_; }
    HWND UirTrBr() const { return uirTrBr_; }
    winui::PaintBox& PaintBox1() { return paintBox1_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    // The form's state into the controls.
    void ShowForm();
    void ShowPanels();
    // The controls' state into the form (before OK is reported).
    void ReadControls();

    TMapSettingsForm form_;
    HIMAGELIST toolbarImages_;
    IHelp& help_;
    winui::Label label7_, landLbl_, seaLbl_, firLbl_, uirLbl_, regionLbl_;
    winui::Swatch landPnl_, seaPnl_;  // the colours the user picks
    winui::Label firPnl_, uirPnl_;    // the greys the track bars set
    winui::CheckBox enableChkBx_;
    winui::GroupBox colorsGBx_, startUpGBx_;
    winui::Button button1_, button2_, button3_, okButton_, cancelButton_, bitBtn1_;
    winui::ComboBox regionCmbBx_;
    winui::ToolBar mapToolBar_;
    winui::PaintBox paintBox1_;
    HWND firTrBr_ = nullptr, uirTrBr_ = nullptr;
    winui::Brush panelBrushes_[2];  // FIR and UIR
};

}  // namespace orvalink
