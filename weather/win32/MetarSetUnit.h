// "Weather Display and Printing Settings": the thresholds of the weather
// window's icons, what its filter keeps, the NOAA cycle-file options and the
// print options. The dialog only edits a form; its owner loads it from the
// settings and stores it back on OK.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/Help.h"
#include "weather/MetarSettings.h"
#include "winui/Control.h"
#include "winui/Dialog.h"

namespace orvalink {

class TMetarSetF : public winui::Dialog {
public:
    enum : int {
        kWindsSpnEdtId = 2301, kVisSpnEdtId, kCloudsSpnEdtId, kClCovCbBxId, kCvgLblId, kVvLblId,
        kRainChkBxId, kThunChkBxId, kSnowChkBxId, kWindFChkBxId, kCeilFChkBxId, kVisFChkBxId, kRainFChkBxId,
        kThunFChkBxId, kSnowFChkBxId, kNoaaCyclesSpnEdtId, kNoaaRefreshCmbBxId, kNoaaConfirmChkBxId,
        kPrintNamesChkBxId, kPrintDecodedChkBxId, kDefaultButtonId, kHelpButtonId, kUpDownBaseId = 2350,
    };

    // help: opened at the dialog's topic by F1 and "Help" (none: they do nothing).
    explicit TMetarSetF(IHelp* help = nullptr) : help_(help) {}

    // The controls' contents: set before the dialog runs, read after OK (also
    // once a modal run has destroyed the window: OK keeps what they held).
    void SetForm(const TMetarSetForm& form);
    TMetarSetForm Form() const;

    void DefaultButtonClick();
    void ClCovCbBxChange();
    void CloudsSpnEdtChange();
    void BitBtn1Click();  // OK
    std::string CvgLbl() const { return cvgLbl_.Text(); }
    std::string VvLbl() const { return vvLbl_.Text(); }
    winui::ComboBox& ClCovCbBx() { return clCovCbBx_; }
    winui::ComboBox& NoaaRefreshCmbBx() { return noaaRefreshCmbBx_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    // A number edit with its arrows.
    struct SpinEdit {
        winui::Edit edit;
        winui::UpDown arrows;
    };
    void CreateSpin(SpinEdit& spin, int id, int x, int y, int minimum, int maximum, int step);
    void ShowForm();
    static int SpinValue(const SpinEdit& spin, int fallback);
    void ShowHelp();

    IHelp* help_;
    TMetarSetForm form_;
    bool created_ = false;
    SpinEdit windsSpnEdt_, visSpnEdt_, cloudsSpnEdt_, noaaCyclesSpnEdt_;
    winui::ComboBox clCovCbBx_, noaaRefreshCmbBx_;
    winui::Label cvgLbl_, vvLbl_;
    winui::CheckBox rainChkBx_, thunChkBx_, snowChkBx_, windFChkBx_, ceilFChkBx_, visFChkBx_, rainFChkBx_,
        thunFChkBx_, snowFChkBx_, noaaConfirmChkBx_, printNamesChkBx_, printDecodedChkBx_;
    std::array<winui::GroupBox, 4> groups_;
    std::array<winui::Label, 8> labels_;
    winui::Button defaultButton_, helpButton_, okButton_, cancelButton_;
};

}  // namespace orvalink
