// The program's settings file: every user setting, read once at start-up
// (LoadSettings) and written back at shut-down (SaveSettings), plus the two
// start-up routines that belong to it (MigrateQuickButtons,
// ListSelectionFiles). Dialogs change a TSettings in memory only; the main
// window copies its live values (colours, column widths, geometry, custom
// network name) into it before SaveSettings.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/Prompt.h"
#include "base/SettingsStore.h"
#include "data/ReportLists.h"

namespace orvalink {

inline constexpr int kQuickButtonCount = 10;
inline constexpr int kNetworkPresetCount = 9;

// Section names of the settings file.
inline constexpr const char* kSecOther = "OtherParameters";
inline constexpr const char* kSecDisplay = "DisplayParameters";
inline constexpr const char* kSecPing = "PingParameters";
inline constexpr const char* kSecButtons = "CountryButtons";
inline constexpr const char* kSecConnection = "ConnectionParameters";
inline constexpr const char* kSecGauge = "GaugeSettings";
inline constexpr const char* kSecNotification = "NotificationSettings";
inline constexpr const char* kSecMetar = "MetarSettings";
inline constexpr const char* kSecMap = "MapDisplay";

// The version written into every saved file.
inline constexpr const char* kSettingsVersion = "202";

// Built-in addresses used as defaults.
extern const char* const kDefaultVatsimLocatorUrl;
extern const char* const kDefaultIvaoLocatorUrl;
extern const std::array<const char*, kNetworkPresetCount> kDefaultPresetNames;
extern const std::array<const char*, kNetworkPresetCount> kDefaultPresetUrls;
// The former address of preset 7; a file that still holds it (or the name
// "VAI") gets the preset's default back.
extern const char* const kFormerPreset7Url;

struct TSettings {
    TSettings();  // every setting at its default (defaults are kept in Settings.cpp)

    // OtherParameters (first part)
    std::string Version;

    // DisplayParameters
    int AirportListMode = 0;  // "All airports in list"
    int ShowWelcomeScreen = 0;
    int ControllersBackColor = 0;
    int ControllersFontColor = 0;
    int PilotsBackColor = 0;
    int PilotsFontColor = 0;
    int VoiceBackColor = 0;
    int VoiceFontColor = 0;
    int ShowVoiceExpanded = 0;
    int StartupWindow = 0;
    int StartupPage = 0;
    int DefaultColumnWidths = 0;
    int ShowRobotPilots = 0;
    int ShowPrefiled = 0;
    int WindowWidth = 0;  // -1: maximised
    int WindowHeight = 0;
    int WindowLeft = 0;
    int WindowTop = 0;
    std::array<std::string, kListCount> ColumnWidths;  // by ListIndex, keys from kReportListKeys

    // PingParameters
    int PingColorRange1 = 0;
    int PingColorRange2 = 0;
    int PingTries = 0;
    int PingPacketSize = 0;
    int PingTimeOut = 0;
    std::string PingUnchecked;

    // CountryButtons
    std::array<std::string, kQuickButtonCount> QuickButtonCountries;
    std::array<std::string, kQuickButtonCount> QuickButtonAirports;
    std::array<std::string, kQuickButtonCount> QuickButtonFirs;

    // ConnectionParameters
    int OutdatedDataWarning = 0;  // minutes, -1 never warn
    std::string VatsimLocatorUrl;
    std::string IvaoLocatorUrl;
    int UseProxy = 0;
    std::string ProxyAddress;
    std::string ProxyPort;
    std::string ProxyUsername;
    std::string ProxyPassword;  // plain text in memory
    int SavePassword = 0;
    std::string TeamSpeakLogin;
    std::string TeamSpeakPassword;  // plain text in memory
    std::string TeamSpeakNickname;
    std::array<std::string, kNetworkPresetCount> PresetNames;
    std::array<std::string, kNetworkPresetCount> PresetUrls;
    int SelectedNetwork = 0;
    std::string CustomNetworkName;  // written only
    int AutoloadAtStart = 0;
    int DefaultNetwork = 0;
    int AutoloadWhenMinimized = 0;
    int AutoloadWhenRestored = 0;
    int AutoloadInterval = 0;
    int AutoloadRw = 0;
    std::string AutosavePrefix;
    std::string AutosavePath;  // default: the program folder

    // GaugeSettings
    std::string FsPath;
    int GaugeOutput = 0;

    // NotificationSettings
    int FsMessagesDisplayTime = 0;
    int PopupWindows = 0;
    int FsMessages = 0;
    int PopupWindowTop = 0;
    int PopupWindowLeft = 0;
    int NotifyWithSound = 0;
    int SelectedAtcOnMenu = 0;
    int SelectedPilotsOnMenu = 0;
    int ShowAtcWithinRange = 0;

    // MetarSettings
    int MetarWind = 0;
    std::string MetarCloudsCoverage;
    int MetarCloudsHeight = 0;
    int MetarVisibility = 0;
    int MetarRain = 0;
    int MetarThunderstorm = 0;
    int MetarSnow = 0;
    int MetarFilterWind = 0;
    int MetarFilterCeiling = 0;
    int MetarFilterVisibility = 0;
    int MetarFilterRain = 0;
    int MetarFilterThunderstorm = 0;
    int MetarFilterSnow = 0;
    int NoaaCycles = 0;
    int NoaaRefresh = 0;
    int NoaaConfirm = 0;
    int PrintNames = 0;
    int PrintDecoded = 0;

    // MapDisplay
    int EnableMap = 0;
    std::string DefaultRegion;
    std::string MapStartup;
    std::string MapFontName;
    int MapFontSize = 0;
    int LandColor = 0;
    int SeaColor = 0;
    int FirColor = 0;
    int UirColor = 0;

    // OtherParameters (second part)
    std::string IpaddrPath;
    std::string ExtraRW;
    std::string SelectionDefinitions;
    std::string WorldClockViews;
    std::array<std::string, 3> WorldClockAirports;
    int EurobookTimes = 0;

    // Not a key: whether the file existed when LoadSettings read it.
    bool FileExisted = false;
};

// Locator addresses learned from "moveto0=" lines, per network (index 2
// VATSIM, 3 IVAO, 4 custom), each with its "still good, save it" flag.
struct LearnedLocators {
    std::array<std::string, 5> urls;
    std::array<bool, 5> save{};
};

// The settings file of a program file: its full path in lower case with the
// last three characters replaced by "ini".
std::string SettingsFileName(const std::string& exePath);

// Reads every key in the file's key order; missing keys take their defaults.
// programFolder is the default of "Autosave Path".
void LoadSettings(ISettingsStore& store, TSettings& settings, const std::string& programFolder);
// Writes every key in the file's key order, then flushes; false when the file
// could not be written.
bool SaveSettings(ISettingsStore& store, TSettings& settings, const LearnedLocators& learned);

// Completes the quick-button triples of a file written by an older version
// (called only when the file existed and its Version was empty). The lookups
// are those of the reference database.
using CodeLookup = std::function<std::string(const std::string& code)>;
void MigrateQuickButtons(TSettings& settings, const CodeLookup& countryOfIcao, const CodeLookup& airportFir,
                         IPrompt& prompt);

// The selection combo as ListSelectionFiles fills it.
struct SelectionFileList {
    std::vector<std::string> items;  // " NAME" or "*NAME" (the default set)
    int selected = -1;               // item of the loaded selection, -1 none
    bool defaultBoxEnabled = false;  // "Make this the default"
    bool defaultBoxChecked = false;
};
// The stored selection sets of programFolder: the names of its files whose
// own extension is ".sel" (not a short alias of a longer one), without it,
// sorted by name without regard to case.
std::vector<std::string> StoredSelectionNames(const std::string& programFolder);
// Lists the "*.sel" files of programFolder (sorted by name, without regard to
// case). defaultName is the "Selection Definitions" setting, loadedName the
// selection in force (empty when none).
SelectionFileList ListSelectionFiles(const std::string& programFolder, const std::string& defaultName,
                                     const std::string& loadedName);

}  // namespace orvalink
