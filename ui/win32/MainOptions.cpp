/*
 * Runs each Options dialog modally on the owner window. On OK only, it writes the chosen values
 * into the settings and passes them to the parts that use them. Every handler first closes the
 * details windows through Parts.closeDetails. The folder and colour dialogs come from Parts when
 * given. Otherwise a system dialog is made on first use and kept for later calls.
 */
#include "ui/win32/MainOptions.h"

#include "data/LoadDriver.h"
#include "simlink/GaugeLink.h"
#include "ui/ConnectOptions.h"
#include "ui/DisplayPrefs.h"
#include "ui/ServersPage.h"
#include "ui/win32/ConnectUnit.h"
#include "ui/win32/PingUnit.h"
#include "ui/win32/PrefUnit.h"
#include "winui/ColorDialog.h"
#include "winui/FolderDialog.h"

namespace orvalink {

TMainOptions::TMainOptions(Parts parts) : p_(std::move(parts)) {}

TMainOptions::~TMainOptions() = default;

IFolderDialog& TMainOptions::FolderDialog() {
    if (p_.folderDialog) return *p_.folderDialog;
    // Made only once and kept, so every later Connection Parameters dialog uses the same instance.
    if (!ownFolderDialog_) ownFolderDialog_ = std::make_unique<winui::Win32FolderDialog>(p_.owner);
    return *ownFolderDialog_;
}

IColorDialog& TMainOptions::ColorDialog() {
    if (p_.colorDialog) return *p_.colorDialog;
    if (!ownColorDialog_) ownColorDialog_ = std::make_unique<winui::Win32ColorDialog>(p_.owner);
    return *ownColorDialog_;
}

void TMainOptions::ConnectionParameters1Click() {
    p_.closeDetails();
    TDataLoader& loader = p_.session.Loader();
    // The autosave state lives in the loader, not in the settings. It is copied out for the dialog
    // and copied back after StoreConnectValues.
    TAutosaveState autosave{loader.State.AutosaveEnabled, loader.State.AutosaveCounter};
    TConnectF dialog(p_.prompt, FolderDialog(), p_.help, p_.programFolder,
                     ConnectValuesFrom(p_.settings, autosave));
    if (dialog.RunModal(p_.owner) != IDOK) return;
    const TConnectValues& values = dialog.Values();
    StoreConnectValues(values, p_.settings, autosave);
    loader.State.AutosaveEnabled = autosave.Enabled;
    loader.State.AutosaveCounter = autosave.Counter;
    // The settings are stored first. Only then do the proxy, the TeamSpeak config, the session's
    // load settings, the preset and the reload timer read them in turn.
    p_.applyProxy();
    WriteTeamSpeakConfig(p_.settings);
    p_.session.ApplyLoadSettings(p_.settings);
    // The preset table may have changed under the same choice: it is
    // applied again either way (a running load keeps the one it has).
    p_.choosePreset(values.SelectedNetwork < 0 ? 0 : values.SelectedNetwork);
    p_.armReloadTimer();
}

void TMainOptions::DisplayPreferences1Click() {
    p_.closeDetails();
    TPrefF dialog(ColorDialog(), p_.help, PrefValuesFrom(p_.settings));
    if (dialog.RunModal(p_.owner) != IDOK) return;
    // StorePrefValues reports whether the airport list mode changed. Only that change calls for
    // refreshing the place pages and summarising the page on show again.
    const bool airportListChanged = StorePrefValues(dialog.Values(), p_.settings);
    // Colours are applied again on every page made so far. A page made later gets them in
    // TMainPages::CreatePage.
    p_.pages.ApplyListColors();
    p_.session.ApplyLoadSettings(p_.settings);  // robots and prefiled: at the next load
    if (airportListChanged) {
        p_.pages.Places().AirportListModeChanged();
        p_.showActiveSheet();
    }
}

void TMainOptions::WeatherDisplaySettings1Click() {
    p_.closeDetails();
    p_.weather.SettingsBtnClick();
}

void TMainOptions::PingParameters1Click() {
    p_.closeDetails();
    TPingF dialog(p_.prompt, p_.help, PingParametersOf(p_.settings));
    // Ping parameters go only into the settings; nothing that is running is told of the change.
    if (dialog.RunModal(p_.owner) == IDOK) StorePingParameters(p_.settings, dialog.Params());
}

}  // namespace orvalink
