// The "Connection Parameters" dialog apart from its window: the items of its
// combos, how the settings fill it, the check of the autosave choices on
// OK and what OK stores back. A combo left without a choice, or a number
// that does not read, keeps the value the setting had.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/Settings.h"

namespace orvalink {

inline constexpr const char* kCustomNotSet = "Custom (not set)";

// The stale-data combo ("3 minutes" ... "60 minutes", then "Never") and the
// reload interval combo ("2 minutes" ... "30 minutes").
const std::vector<std::string>& StaleDataItems();
const std::vector<std::string>& ReloadIntervalItems();
// The item showing a stored value; -1 when the list has no such entry.
int StaleDataItemOf(int minutes);
int ReloadIntervalItemOf(int minutes);

// The network selector: the two custom entries, then the seven presets.
std::vector<std::string> NetworkSelectorItems(const TSettings& settings);
// The third start-up network item for a custom entry.
std::string CustomStartItem(const std::string& name, const std::string& url);

// The program-run autosave state the dialog edits beside the settings.
struct TAutosaveState {
    bool Enabled = false;
    int Counter = 1;
};

struct TConnectValues {
    int StaleItem = -1;
    bool UseProxy = false;
    std::string ProxyAddress, ProxyPort, ProxyUsername, ProxyPassword;
    bool SavePassword = false;
    std::string TeamSpeakLogin, TeamSpeakPassword, TeamSpeakNickname;
    // The preset table as the dialog edits it (names and URLs of entries 0
    // and 1); stored on OK only.
    std::array<std::string, kNetworkPresetCount> PresetNames, PresetUrls;
    int SelectedNetwork = -1;  // CNImage
    bool AutoloadAtStart = false;
    int StartNetworkItem = -1;  // 0 VATSIM, 1 IVAO, 2 custom
    bool ReloadMinimized = false, ReloadRestored = false, ReloadVoice = false;
    int IntervalItem = -1;
    bool Autosave = false;
    std::string AutosavePrefix, AutosavePath, AutosaveNumber;
};

TConnectValues ConnectValuesFrom(const TSettings& settings, const TAutosaveState& autosave);

// Keeps the digits of a text, in their order.
std::string DigitsOnly(const std::string& text);

// ValidateAutoSave. With automatic saving on, a folder that does not exist
// or a prefix that is no file name refuses OK with its message and the
// field to focus; with it off they silently become the program folder and
// "auto".
struct TAutosaveCheck {
    bool Ok = true;
    enum class Field { None, Path, Prefix } Focus = Field::None;
    std::string Message;
};
TAutosaveCheck ValidateAutoSave(TConnectValues& values, const std::string& programFolder,
                                const std::function<bool(const std::string&)>& folderExists);

// OK: the values into the settings and the autosave state. The custom
// network choice is not stored here: the main window's selector applies it
// (and may refuse it while a load runs).
void StoreConnectValues(const TConnectValues& values, TSettings& settings, TAutosaveState& autosave);

}  // namespace orvalink
