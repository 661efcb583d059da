// "Map": the world map page. The tool bar (Back, Forward, Home, the fit
// buttons, the five mouse modes, the layer buttons, the fonts, refresh,
// settings and the weather buttons) and the region list above the paint
// box, with the scroll bars right and below it. The paint box draws the
// whole map on every paint; the portable map sheet holds everything but the
// windows and decides what the mouse does. This page only turns messages
// into its calls and does what it asks (IMapWindow); the other windows the
// map opens are reached through the hooks the main window sets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Prompt.h"
#include "data/Settings.h"
#include "map/MapInteraction.h"
#include "map/win32/GlyphCache.h"
#include "map/win32/MapCursors.h"
#include "map/win32/MapIcons.h"
#include "ui/MapSheet.h"
#include "ui/win32/PageView.h"
#include "weather/WeatherMapList.h"
#include "winui/Control.h"
#include "winui/PaintBox.h"
#include "winui/ToolBar.h"

namespace orvalink {

// The region list over the map. A region is shown when it is fitted (Enter
// or Fit), not while the user moves through the open list: closing it with
// Esc, or a click elsewhere, puts back the region it named when it opened.
class TRegionList : public winui::ComboBox {
protected:
    bool OnCommand(int code) override;

private:
    int named_ = -1;         // the entry when the list opened
    bool cancelled_ = false;  // the open list was left without a choice
};

class TMapPage : public TPageView, public IMapWindow {
public:
    enum : int {
        kMapToolBarId = 1901, kPaintBox1Id, kHScrollbId, kVScrollbId, kMapCountriesCbBxId,
        // Tool bar commands.
        kPrevBtn = 1950, kNextBtn, kHomeBtn, kFitBtn, kFitWorldBtn,
        kAircraftBtn, kAircraftLabelsBtn, kGroundBtn, kATCBtn, kATCLabelsBtn, kFirBtn, kFirLabelsBtn, kAirportBtn,
        kAirportLabelsBtn,
        kDefBtn, kZoomInBtn, kZoomOutBtn, kZoomWinBtn, kMoveBtn,
        kFontBtn, kFont1Btn, kFont2Btn, kRepaintBtn, kMapSettingsBtn,
        kWxBtn, kWxLabelsBtn, kGetWxBtn, kFilterBtn2, kWxSettingsBtn,
        // PopupMenu3.
        kSelectItem = 1990, kZoomInItem, kZoomOutItem, kZoomWindowItem, kMoveItem,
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
    void Repaint() override;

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
    // A mode button or popup item.
    void ModeClick(TMapMouseMode mode);
    void LayerClick(int command);
    void FontBtnClick();
    void Font1BtnClick();
    void Font2BtnClick();
    void RepaintBtnClick();
    void WxBtnClick();
    void WxLabelsBtnClick();
    // Enter in the region list fits the chosen entry; true when the key was
    // the list's.
    bool MapCountriesCbBxKeyDown(HWND focus);

    // A view set from outside (the focus button, Shift-clicks on the place
    // pages, the flight details, the weather window): shown at the next
    // paint.
    void ShowView(const TMapRect& view);
    // The weather window's stations on the map: their box becomes the view
    // (the default region when no station is known) and weather mode goes on.
    void ShowWeather(const TWeatherMapList& list);
    // Weather mode on or off as WxBtn shows it; the traffic layer buttons
    // are usable only while it is off.
    void SetWeatherMode(bool on);
    // The region letters of the FIR labels in view, for a weather request.
    std::string VisibleRegionPrefixes(char separator) const;
    // The map font and colours again from the settings (the settings
    // dialog's OK); with startupLayers the layer buttons too.
    void ApplySettings(const TSettings& settings, bool startupLayers);
    // The region list entry chosen on the map, "" when none.
    std::string ChosenRegion() const;
    // The paint box's own cursor while a long action runs.
    void ShowBusyCursor(bool busy);

    // What the map opens elsewhere; set by the main window.
    IPrompt* prompt = nullptr;
    std::function<void(int row, const std::string& callsign)> onFlightDetails;
    std::function<void(int row, const std::string& callsign)> onAtcDetails;
    // The decoded report of METAR list item `item`, anchored at a screen
    // point, opening to the left and upwards as asked.
    std::function<void(int item, const std::string& station, POINT screen, bool openLeft, bool openUp)>
        onDecodedMetar;
    // The METAR window's list and source, as the map reads it.
    std::function<TMapWeatherView()> weatherView;
    std::function<void(const std::string& text)> onPositionText;
    std::function<void()> onGetWeather;           // GetWxBtn
    std::function<void(bool down)> onWeatherFilter;  // FilterBtn2
    std::function<void()> onWeatherSettings;      // WxSettingsBtn
    std::function<void()> onMapSettings;          // MapSettingsBtn
    // The selected-pilots list's rows, for the mark of the selected flights.
    std::function<std::vector<int>()> selectedPilotRows;

    // IMapWindow
    int Width() const override { return paintBox1_.Width(); }
    int Height() const override { return paintBox1_.Height(); }
    void RepaintNow() override;
    std::unique_ptr<IMapCanvas> Overlay() override;
    void Beep() override;
    void SetCursor(TMapCursor cursor) override;
    void SetFormCursor(TMapCursor cursor) override;
    void SetHint(const std::string& text, bool show) override;
    void SetPositionText(const std::string& text) override;
    void OpenFlightDetails(int row, const std::string& callsign) override;
    void OpenAtcDetails(int row, const std::string& callsign) override;
    void ShowDecodedMetar(int item, const std::string& station, int x, int y, bool rightHalf, bool lowerHalf) override;
    void ShowMessage(const std::string& text) override;

    TMapSheet& MapSheet() { return sheet_; }
    TMapIcons& Icons() { return icons_; }
    winui::ToolBar& MapToolBar() { return mapToolBar_; }
    winui::PaintBox& PaintBox1() { return paintBox1_; }
    winui::ScrollBar& HScrollb() { return hScrollb_; }
    winui::ScrollBar& VScrollb() { return vScrollb_; }
    winui::ComboBox& MapCountriesCbBx() { return mapCountriesCbBx_; }
    // The cursor the paint box shows now.
    TMapCursor ShownCursor() const;

protected:
    void CreateControls(HWND sheet) override;

private:
    void ToolClick(int command);
    void ShowWorldMap();
    void ShowLayerButtons();
    void ShowWeatherButtons();
    // Scroll bars and Back/Forward after a paint.
    void ShowViewState();
    void ShowCursor();
    void PopupMenu3(int x, int y);
    // The tables on show now, for a paint or a mouse event.
    TMapScene SceneNow() const;

    TMapSheet sheet_;
    TMapIcons icons_;
    TGlyphCache glyphs_;  // the map's fonts, from paint to paint
    TMapCursors cursors_;
    bool enabled_ = false;
    std::string homeHint_;  // the home button's, for the loaded map
    bool busy_ = false;
    TMapCursor cursor_ = TMapCursor::Help, formCursor_ = TMapCursor::Default;
    bool busyCursor_ = false;
    winui::ToolBar mapToolBar_;
    TRegionList mapCountriesCbBx_;
    winui::PaintBox paintBox1_;
    winui::ScrollBar hScrollb_, vScrollb_;
    int toolBarHeight_ = 26;
};

}  // namespace orvalink
