// The main window's Options dialogs (Connection Parameters, Display
// Preferences, Weather Display and Printing Settings, Ping Parameters) and
// what applying each does to the running program.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "base/ColorDialog.h"
#include "base/FolderDialog.h"
#include "base/Help.h"
#include "base/Prompt.h"
#include "data/DataSession.h"
#include "data/Settings.h"
#include "ui/win32/MainPages.h"
#include "ui/win32/MainWeather.h"

namespace orvalink {

class TMainOptions {
public:
    struct Parts {
        TSettings& settings;
        IPrompt& prompt;
        IFolderDialog* folderDialog;  // none: the system's folder browser
        IColorDialog* colorDialog;    // none: the system's colour chooser
        HWND owner;
        std::string programFolder;
        IHelp& help;
        TDataSession& session;
        TMainPages& pages;
        TMainWeather& weather;
        std::function<void()> closeDetails;
        // The proxy of the settings into the HTTP client.
        std::function<void()> applyProxy;
        // The custom-network selector moves to a preset (refused while a load runs).
        std::function<void(int preset)> choosePreset;
        // The automatic reload timer and its status panel from the settings.
        std::function<void()> armReloadTimer;
        // The page on show summarised again.
        std::function<void()> showActiveSheet;
    };
    explicit TMainOptions(Parts parts);
    ~TMainOptions();

    void ConnectionParameters1Click();
    void DisplayPreferences1Click();
    void WeatherDisplaySettings1Click();
    void PingParameters1Click();

private:
    IFolderDialog& FolderDialog();
    IColorDialog& ColorDialog();

    Parts p_;
    std::unique_ptr<IFolderDialog> ownFolderDialog_;
    std::unique_ptr<IColorDialog> ownColorDialog_;
};

}  // namespace orvalink
