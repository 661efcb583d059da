// "Display Preferences": the colours of the controller, pilot and voice
// server displays, which airports the airport list offers, hiding robots
// and prefiled flights, and how the window, its columns and its first page
// come up at start. The dialog edits a copy; OK hands it back.
#pragma once

#include <array>
#include <string>

#include "base/ColorDialog.h"
#include "base/Help.h"
#include "ui/DisplayPrefs.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"
#include "winui/Swatch.h"

namespace orvalink {

class TPrefF : public winui::Dialog {
public:
    enum : int {
        kFirstSampleId = 500,     // one sample a colour row
        kFirstSwatchId = 510,     // background, font; two a row
        kFirstAirportItemId = 520,
        kHideRobotsId = 530, kHidePrefiledId,
        kFirstWindowItemId = 540,
        kFirstWidthsItemId = 550,
        kStartPageId = 560, kDefaultsId, kHelpId,
    };

    TPrefF(IColorDialog& colors, IHelp& help, TPrefValues values);

    const TPrefValues& Values() const { return values_; }
    // The colours each sample shows now, for tests.
    TPrefColors SampleColors(int row) const { return values_.Colors[static_cast<std::size_t>(row)]; }
    // A click on a swatch (or Space or Enter on it): row 0-2, background or font.
    void SwatchClick(int row, bool background);
    winui::ComboBox& StartPageCombo() { return startPage_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void ShowColors();
    void ReadControls();
    HBRUSH BrushFor(HWND control, HDC dc);

    IColorDialog& colors_;
    IHelp& help_;
    TPrefValues values_;

    winui::GroupBox colorsGB_, airportGB_, startGB_, widthsGB_, pageGB_;
    std::array<winui::Label, 3> rowLabels_, samples_;
    std::array<winui::Swatch, 6> swatches_;
    std::array<winui::Label, 2> swatchHeads_;
    std::array<winui::Brush, 3> brushes_;  // the samples' backgrounds
    std::array<winui::RadioButton, 3> airportItems_, windowItems_;
    std::array<winui::RadioButton, 2> widthsItems_;
    winui::CheckBox hideRobots_, hidePrefiled_;
    winui::Label reloadNote_;
    winui::ComboBox startPage_;
    winui::Button defaults_, ok_, cancel_, helpBtn_;
};

}  // namespace orvalink
