// The main window's menu bar: File (downloads, data files, last sessions,
// export), Options, Metars, Tools and Help, and how its items follow the
// activity on hand and the data on show.
#pragma once

#include <windows.h>

#include <string>

#include "data/LocatorFile.h"
#include "ui/PlacePages.h"
#include "winui/Menu.h"

namespace orvalink {

// The menu's command ids; the main window answers them.
struct MainMenuIds {
    enum : int {
        kExitCmd = 1001, kAboutCmd, kHelpTopicsCmd, kDownloadVatsimCmd, kDownloadIvaoCmd, kDownloadCustomCmd,
        kLoadFromFileCmd, kSaveToFileCmd, kLastVatsimWebCmd, kLastVatsimCmd, kLastIvaoCmd, kLastCustomCmd,
        kExportIpaddrCmd, kOptColCmd, kGaugeSettingsCmd, kCustomizeButtonsCmd, kIcaoCodesCmd, kWorldClockCmd,
        kConnectionParametersCmd, kDisplayPreferencesCmd, kWeatherSettingsCmd,
        kPingParametersCmd, kNoticationSettings1Cmd,
    };
    // The "Metars" menu.
    enum : int { kIcaoReq1Cmd = 1501, kAirport2Cmd, kCountry2Cmd };
    // "Options", "Map Display Settings".
    enum : int { kMapDisplaySettingsCmd = 1601 };
};

class TMainMenu : public MainMenuIds {
public:
    // Builds the bar and attaches it to the window.
    void Build(HWND window);
    bool IsMetarsMenu(HMENU menu) const { return menu == metarsMenu_.Handle(); }

    // The "Metars" menu as it opens; no second transfer while one runs.
    void ShowMetarItems(const MetarMenuState& state, bool idle);
    // The custom network's name and the last sessions whose files exist.
    void UpdateLastSessionItems(const TNetworkUrls& urls, bool customSet, bool idle, const std::string& programFolder);
    // Off while a network activity runs; save and export also need data on show.
    void EnableNetworkItems(bool enabled, bool dataShown, bool bookingMode, bool customSet);
    // After a load: the data can be saved, and exported unless they are bookings.
    void DataShown(bool bookingMode);

private:
    HWND window_ = nullptr;
    winui::Menu menu_, metarsMenu_;
};

}  // namespace orvalink
