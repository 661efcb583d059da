// The main window's weather window: made when first used and kept until
// shut-down, its settings from and back into the program's, the abort of
// its transfers, and its launches from the main window (the "Metars" menu,
// the airport page's "Get METAR", the map's "Download and display weather").
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "base/Help.h"
#include "base/Prompt.h"
#include "data/DataSession.h"
#include "data/LoadView.h"
#include "data/Settings.h"
#include "ui/win32/MainPages.h"
#include "weather/win32/MetarUnit.h"

namespace orvalink {

class TMainWeather {
public:
    struct Parts {
        TSettings& settings;
        IPrompt& prompt;
        ILoadView& view;
        std::string programFolder;
        IHelp& help;
        TMainPages& pages;
        // The window's transfers lock the main window's network controls.
        std::function<void(bool locked)> lockMainControls;
        std::function<void()> icaoCodes;
    };
    explicit TMainWeather(Parts parts);
    ~TMainWeather();

    // The window's object with the settings in force; the abort command
    // reaches its transfers. Its window is made when first needed, a
    // window of its own beside the main window, not owned by it: a window
    // manager minimises an owned window together with its owner, and the
    // main window minimised goes to the tray.
    bool Create(HWND mainWindow, TDataSession& session);
    // None before start-up made it; its window may not exist yet.
    TMetarF* Window() { return metarF_.get(); }
    // The same with its window made, hidden, if it was not yet.
    TMetarF* MadeWindow();

    // The "Metars" menu's items and the airport page's "Get METAR".
    void ICAOReq1Click();
    void Airport2Click();
    void Country2Click();
    void MetarBClick();
    void SettingsBtnClick();
    // "Download and display weather": a METAR request for the map's regions in view.
    void GetWxBtnClick();
    // The weather handed over to the map (the weather window minimised):
    // the main window, which shows it, is the active one again.
    void MainWindowToFront();
    // The window minimised if it shows, without taking the activation.
    void MinimiseShownWindow();
    // Shut-down: the window's settings into the program's.
    void StoreSettings();

private:
    Parts p_;
    std::unique_ptr<TMetarF> metarF_;
    HWND mainWindow_ = nullptr;
};

}  // namespace orvalink
