// The main window's map wiring: the map page and what it opens elsewhere
// (the details windows, the weather window and its pop-up, the status bar's
// position panel), the top panel's focus-on-map button and "Map Display is
// disabled" picture, the flight details' map button, map marks shown from
// other windows and the "Map Display Settings" dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Help.h"
#include "base/Prompt.h"
#include "data/Settings.h"
#include "ui/win32/MainDetails.h"
#include "ui/win32/MainPages.h"
#include "ui/win32/MainWeather.h"
#include "winui/Control.h"
#include "winui/Gdi.h"
#include "winui/StatusBar.h"
#include "winui/TabControl.h"

namespace orvalink {

class TMapF;

class TMainMap {
public:
    enum : int { kMapBtnId = 1131, kNoMapImgId };

    struct Parts {
        TMainPages& pages;
        TMainWeather& weather;
        winui::TabControl& tabs;
        winui::StatusBar& statusBar;
        TSettings& settings;
        IPrompt& prompt;
        std::string programFolder;
        IHelp& help;
        int topPanelHeight;
        std::function<void(int page)> sheetShow;
        // The top panel's controls moved (the picture comes or goes).
        std::function<void()> arrange;
    };
    explicit TMainMap(Parts parts);

    // The map button and the picture on the main window's top panel.
    void CreateControls(HWND mainWindow);
    // Start-up: the world map read, or found off.
    void LoadWorldMap();
    // After start-up made the details windows: what the map opens elsewhere.
    void Wire(TMainDetails& details);

    // The map tab, the picture and the weather window's and flight details'
    // map buttons after the map was loaded, or found off.
    void ShowMapAvailability(bool mapShown);
    // Shows the map sheet, or repaints it when it is on show already.
    void ShowMapSheet();
    // A mark and the view around it (the codes browser's map button).
    void ShowMapMark(int mark, const TMapRect& view);
    // "Focus map on currently displayed data" (pages 3-6): the page's place,
    // or the selected flights marked, becomes the map's view.
    void MapBtnClick();
    // The button follows the sheet on show (with data, while the map is there).
    void UpdateMapButton(int page, const std::string& topLabel);
    // "Map Display Settings" (the menu item, the map's settings button and
    // the picture): runs TMapF and brings the map up to date on OK.
    void MapDisplaySettings1Click();
    // When set, sees the settings dialog before it runs (tests drive it from there).
    std::function<void(TMapF&)> onMapSettings;

    winui::Button& MapBtn() { return mapBtn_; }
    bool NoMapImgVisible() const { return noMapImg_.Visible(); }

private:
    // The flight details' map button: the aircraft marked, 7 degrees around it.
    void FlightDetailsMapClick();
    // The PilotData rows of the selected-pilots list, for the map's mark.
    std::vector<int> SelectedPilotRows();

    Parts p_;
    HWND main_ = nullptr;
    TMainDetails* details_ = nullptr;
    winui::Button mapBtn_;
    winui::Label noMapImg_;
    winui::Bitmap noMapPicture_;
};

}  // namespace orvalink
