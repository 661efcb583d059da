/*
 * Builds the main window's menu bar and later enables items or changes their captions as the
 * program's state changes. Build must run first. It creates the items and keeps the bar and the
 * Metars submenu, which the other methods change by command id. Several items start disabled.
 * EnableNetworkItems gates items on the caller's flags, DataShown turns on the data items, and
 * UpdateLastSessionItems enables a saved session only when its file exists.
 */
#include "ui/win32/MainMenu.h"

#include "data/DataFiles.h"

namespace orvalink {

void TMainMenu::Build(HWND window) {
    window_ = window;
    winui::Menu download = winui::Menu::CreatePopup();
    download.AddItem(kDownloadVatsimCmd, "&VATSIM");
    download.AddItem(kDownloadIvaoCmd, "&IVAO");
    // The custom items are added with false, like several items below, so they start disabled.
    // UpdateLastSessionItems replaces their captions later.
    download.AddItem(kDownloadCustomCmd, "Custom (not set)", false);
    winui::Menu last = winui::Menu::CreatePopup();
    last.AddItem(kLastVatsimWebCmd, "VATSIM (&Webpage)", false);
    last.AddItem(kLastVatsimCmd, "&VATSIM", false);
    last.AddItem(kLastIvaoCmd, "&IVAO", false);
    last.AddItem(kLastCustomCmd, "Custom (not set)", false);
    winui::Menu file = winui::Menu::CreatePopup();
    file.AddSubMenu(download, "&Download Data");
    file.AddItem(kLoadFromFileCmd, "&Load from File");
    file.AddItem(kSaveToFileCmd, "&Save to File", false);
    file.AddSubMenu(last, "Last &Sessions");
    file.AddItem(kExportIpaddrCmd, "E&xport ipaddr.txt", false);
    file.AddSeparator();
    file.AddItem(kExitCmd, "&Exit");
    winui::Menu options = winui::Menu::CreatePopup();
    options.AddItem(kCustomizeButtonsCmd, "Customize Country &Buttons");
    options.AddItem(kConnectionParametersCmd, "&Connection Parameters");
    options.AddItem(kDisplayPreferencesCmd, "&Display Preferences");
    options.AddItem(kWeatherSettingsCmd, "&Weather Display and Printing Settings");
    options.AddItem(kGaugeSettingsCmd, "&Gauge Settings");
    options.AddItem(kPingParametersCmd, "&Ping Parameters");
    options.AddItem(kNoticationSettings1Cmd, "&Notification Settings");
    options.AddItem(kMapDisplaySettingsCmd, "Map Display Settings");
    winui::Menu metars = winui::Menu::CreatePopup();
    metars.AddItem(kIcaoReq1Cmd, "Request by &ICAO code");
    metars.AddItem(kAirport2Cmd, "Request for &Airport: ", false);
    metars.AddItem(kCountry2Cmd, "Request for &Country: ", false);
    winui::Menu tools = winui::Menu::CreatePopup();
    tools.AddItem(kIcaoCodesCmd, "ICAO codes");
    tools.AddItem(kWorldClockCmd, "World Clock");
    winui::Menu help = winui::Menu::CreatePopup();
    help.AddItem(kHelpTopicsCmd, "&Help topics (F1)");
    help.AddItem(kAboutCmd, "&About");
    menu_ = winui::Menu::CreateBar();
    menu_.AddSubMenu(file, "&File");
    menu_.AddSubMenu(options, "&Options");
    // The Metars submenu is kept, so EnableNetworkItems can enable or disable it as a whole.
    metarsMenu_ = metars;
    menu_.AddSubMenu(metars, "Metars");
    menu_.AddSubMenu(tools, "&Tools");
    menu_.AddSubMenu(help, "&Help");
    menu_.AttachTo(window);
}

void TMainMenu::ShowMetarItems(const MetarMenuState& state, bool idle) {
    menu_.SetCaption(kAirport2Cmd, state.airportCaption);
    menu_.SetEnabled(kAirport2Cmd, state.airportEnabled && idle);
    menu_.SetCaption(kCountry2Cmd, state.countryCaption);
    menu_.SetEnabled(kCountry2Cmd, state.countryEnabled && idle);
}

void TMainMenu::UpdateLastSessionItems(const TNetworkUrls& urls, bool customSet, bool idle,
                                       const std::string& programFolder) {
    auto exists = [&](const std::string& name) {
        // The name is joined to programFolder as it stands, so the folder is expected to end with
        // a separator. An empty name counts as no file.
        return !name.empty() && GetFileAttributesA((programFolder + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    // The name at index 4 captions both custom items. When it is empty, both get the "not set"
    // placeholder.
    const std::string customName = urls.NetworkNames[4].empty() ? "Custom (not set)" : urls.NetworkNames[4];
    menu_.SetCaption(kLastCustomCmd, customName);
    menu_.SetCaption(kDownloadCustomCmd, customName);
    menu_.SetEnabled(kDownloadCustomCmd, customSet && idle);
    const int items[] = {kLastVatsimWebCmd, kLastVatsimCmd, kLastIvaoCmd, kLastCustomCmd};
    // Networks 1 to 4 map to the items in array order; for example, network 3 enables
    // kLastIvaoCmd. The custom name is passed for every network.
    for (int network = 1; network <= 4; ++network)
        menu_.SetEnabled(items[network - 1], idle && exists(LastSessionFileName(network, urls.NetworkNames[4])));
}

void TMainMenu::EnableNetworkItems(bool enabled, bool dataShown, bool bookingMode, bool customSet) {
    for (int id : {kDownloadVatsimCmd, kDownloadIvaoCmd, kLoadFromFileCmd}) menu_.SetEnabled(id, enabled);
    const bool data = enabled && dataShown;
    menu_.SetEnabled(kSaveToFileCmd, data);
    // Export stays off in booking mode, even with data shown.
    menu_.SetEnabled(kExportIpaddrCmd, data && !bookingMode);
    // No weather request of the menu while a transfer runs.
    menu_.SetSubMenuEnabled(metarsMenu_, enabled);
    // Redraws the bar after the submenu's state changes, because Windows does not repaint a menu
    // bar's top-level items by itself.
    DrawMenuBar(window_);
    menu_.SetEnabled(kIcaoReq1Cmd, enabled);
    // The custom download needs both the enabled flag and a custom network that is set.
    menu_.SetEnabled(kDownloadCustomCmd, enabled && customSet);
}

void TMainMenu::DataShown(bool bookingMode) {
    // Unlike EnableNetworkItems, this checks no idle or enabled flag before turning the items on.
    menu_.SetEnabled(kSaveToFileCmd, true);
    menu_.SetEnabled(kExportIpaddrCmd, !bookingMode);
}

}  // namespace orvalink
