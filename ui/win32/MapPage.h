// "Map": the world map page. The tool bar (Back, Forward, Home, the region
// list and its fit buttons, the layer buttons) above the paint box, with
// the scroll bars right and below it. The paint box draws the whole map on
// every paint; the portable map sheet holds everything but the windows.
#pragma once

#include <string>

#include "base/Prompt.h"
#include "data/Settings.h"
#include "map/win32/MapIcons.h"
#include "ui/MapSheet.h"
#include "ui/win32/PageView.h"
#include "winui/Control.h"
#include "winui/PaintBox.h"
#include "winui/ToolBar.h"

namespace orvalink {

class TMapPage : public TPageView {
public:
    enum : int {
        kMapToolBarId = 1901, kPaintBox1Id, kHScrollbId, kVScrollbId, kMapCountriesCbBxId,
        // Tool bar commands.
        kPrevBtn = 1950, kNextBtn, kHomeBtn, kFitBtn, kFitWorldBtn,
        kAircraftBtn, kAircraftLabelsBtn, kGroundBtn, kATCBtn, kATCLabelsBtn, kFirBtn, kFirLabelsBtn, kAirportBtn,
        kAirportLabelsBtn,
    };

    TMapPage();

    // Start-up and re-enabling: the region list from the country names, then
    // "Worldmap.dat" from the program folder. False when the map stays off
    // (disabled in the settings, or the file missing or damaged, which the
    // prompt reports). The hit grid covers the screen below pageTop.
    bool LoadWorldMap(const std::string& programFolder, TSettings& settings, IPrompt& prompt, int pageTop);
    bool MapEnabled() const { return enabled_; }

    // A load replaced the data; the map repaints when it is on show.
    void DataReplaced(bool onShow);
    // Paints the map for the data on show on a device context of w x h.
    void PaintMap(HDC dc, int width, int height);
    void Repaint();

    // The map shows the status texts of the page before it.
    SummaryText Summary(const TNetworkData&) const override { return {}; }
    void Arrange(int width, int height, const MainLayoutResult& layout) override;
    // The map's tools are off while data are processed.
    void SetBusy(bool busy, const TNetworkData& data) override;

    // The tool bar's handlers.
    void FitBtnClick();
    void FitWorldBtnClick();
    void HomeBtnClick();
    void PrevBtnClick();
    void NextBtnClick();
    // Enter in the region list fits the chosen entry; true when the key was
    // the list's.
    bool MapCountriesCbBxKeyDown(HWND focus);

    TMapSheet& MapSheet() { return sheet_; }
    winui::ToolBar& MapToolBar() { return mapToolBar_; }
    winui::PaintBox& PaintBox1() { return paintBox1_; }
    winui::ScrollBar& HScrollb() { return hScrollb_; }
    winui::ScrollBar& VScrollb() { return vScrollb_; }
    winui::ComboBox& MapCountriesCbBx() { return mapCountriesCbBx_; }

protected:
    void CreateControls(HWND sheet) override;

private:
    void ToolClick(int command);
    void ShowLayerButtons();
    // Scroll bars and Back/Forward after a paint.
    void ShowViewState();

    TMapSheet sheet_;
    TMapIcons icons_;
    bool enabled_ = false;
    winui::ToolBar mapToolBar_;
    winui::ComboBox mapCountriesCbBx_;
    winui::PaintBox paintBox1_;
    winui::ScrollBar hScrollb_, vScrollb_;
};

}  // namespace orvalink
