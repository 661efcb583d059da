// The tray icon and its menu apart from the shell: which picture and tip
// show what the program does, which items of the menu are enabled and
// checked, the entries of the three lists it carries (selected controllers,
// selected pilots, controllers within radio range of the simulator
// aircraft), what a click on one of them does once its row has been checked
// again, and when the automatic reload may run. The shell's notify icon is
// behind ITrayIcon so that tests record it.
#pragma once

#include <string>
#include <vector>

#include "base/ListModel.h"
#include "data/GlobalUnit.h"
#include "data/Settings.h"

namespace orvalink {

// The six pictures by their resource number ("XIC1" ... "XIC6").
enum TrayPicture : int {
    kTrayNoData = 1,     // nothing loaded
    kTrayLoading = 2,    // a data download; also the first blink picture and "Error"
    kTrayIdle = 3,       // data on show, nothing running
    kTrayBlink = 4,      // the second blink picture
    kTrayVoiceData = 5,  // voice-server data loading
    kTrayActivity = 6,   // ping, METAR or ATIS
};

inline constexpr std::size_t kTrayTipLength = 63;  // the tip field holds 64 bytes with its zero
inline constexpr unsigned kTrayCallbackMessage = 2024;  // WM_USER + 1000
inline constexpr unsigned kTrayIconId = 1;

// The notify icon of the main window.
class ITrayIcon {
public:
    virtual ~ITrayIcon() = default;
    // The icon with its picture and tip (the tip already cut): add, change
    // and remove. Each returns whether the shell took it.
    virtual bool Add(int picture, const std::string& tip) = 0;
    virtual bool Modify(int picture, const std::string& tip) = 0;
    virtual bool Delete() = 0;
};

// The tip as the icon holds it: at most 63 characters.
std::string TrayTip(const std::string& text);

struct TrayLook {
    int picture = kTrayNoData;
    std::string tip;
};
// ShowActivityInTray: picture and tip of an activity. networkName is the
// name of CurrentNetwork; rows the controller and pilot rows on show.
TrayLook TrayLookOf(int activityState, int currentNetwork, const std::string& networkName, int rows,
                    const std::string& statusPanel0);
// The next picture of a blink: "XIC2" becomes "XIC4", anything else "XIC2".
int NextBlinkPicture(int picture);

// What the menu shows when it opens, worked out afresh every time, so an
// item switched off while a load ran never stays off.
struct TrayMenuFacts {
    bool dataProcessing = false;  // between BeginDataProcessing and EndDataProcessing
    bool blinking = false;        // Timer1 on
    int picture = kTrayNoData;
    int currentNetwork = 0;
    bool voiceServerSelected = false;  // RWServerCB: an item, not the last one
    bool customSet = false;
    std::string customName;
    bool autosave = false;
    int atcInRangeItems = 0;
    int selectedAtcItems = 0;
    int selectedPilotItems = 0;
};

struct TrayMenuState {
    bool onlyRestoreAndExit = false;  // data being processed: every other item disabled
    bool reloadEnabled = false;       // Reloadcurrentdata1
    bool loadEnabled = false;         // Loaddata1 (VATSIM1, IVAO1 under it)
    bool customEnabled = false;       // Custom1
    std::string customCaption = "Custom (not set)";
    bool refreshVoiceEnabled = false;  // RefreshRWdata1
    // Visible and enabled of the three lists.
    bool atcInRangeVisible = false, atcInRangeEnabled = false;
    bool selectedAtcVisible = false, selectedAtcEnabled = false;
    bool selectedPilotsVisible = false, selectedPilotsEnabled = false;
    // Check marks.
    bool autoloadRestored = false, autoloadMinimized = false, autoloadVoice = false, autosave = false;
    bool showAtcRange = false, showSelectedAtc = false, showSelectedPilots = false, beep = false, fsMessages = false;
    bool popupFsRunning = false, popupFsNotRunning = false;
};
// Whether the in-range list is built at all (the setting, and not web-page data).
bool AtcInRangeWanted(const TSettings& settings, int currentNetwork);
TrayMenuState PrepareTrayMenu(const TrayMenuFacts& facts, const TSettings& settings);

// What an entry of the lists does.
enum class TrayAction {
    None,
    ShowPlace,    // a selected controller: its airport or FIR page
    ShowFlight,   // a selected pilot: the flight details
    TuneBoth,     // "Tune COM1 && Voice"
    TuneCom1,     // "Tune COM1 only"
    TuneVoice,    // "Tune Voice only"
    ShowAtis,     // "Display ATIS"
};

struct TrayEntry {
    std::string caption;  // as the menu shows it ("&&" for one "&")
    TrayAction action = TrayAction::None;
    bool enabled = true;
    bool separator = false;
    // The data row the entry was built from and its callsign then: a click
    // acts only while the row still holds that callsign.
    int row = 0;
    std::string callsign;
    std::vector<TrayEntry> items;  // a sub-menu
};

// "Selected ATC positions online", from AtcLVSel (callsign, frequency, name,
// level, position).
std::vector<TrayEntry> SelectedAtcTrayEntries(const ListModel& selectedControllers, const TNetworkData& data);
// "Selected Pilots && Flights online", from PilLVSel (icon column,
// callsign, name, departure, destination).
std::vector<TrayEntry> SelectedPilotTrayEntries(const ListModel& selectedPilots, const TNetworkData& data);
// "&ATC facilities within range": the controllers of AtcLV1 whose visual
// range reaches the aircraft at lat, lon (degrees).
std::vector<TrayEntry> AtcInRangeTrayEntries(double lat, double lon, const ListModel& activeControllers,
                                             const TNetworkData& data);

// A click on an entry built from an earlier load: whether its row still
// holds the same controller (or pilot, for ShowFlight).
bool TrayEntryStillValid(const TrayEntry& entry, const TNetworkData& data);

// What a tune entry does with the controller of its row: join the voice
// channel (first), then write COM1 when bcd is set.
struct TuneOrder {
    std::string voice;  // empty: no join
    bool com1 = false;
    std::uint16_t bcd = 0;
};
TuneOrder TuneOrderOf(TrayAction action, const std::vector<std::string>& row);

// The place page a selected controller leads to: its airport, or its FIR
// (the alternative control code) for a centre callsign.
struct PlaceOrder {
    bool fir = false;
    std::string code;
};
PlaceOrder PlaceOrderOf(const std::vector<std::string>& row);

// Whether the program is idle for an automatic reload: no network activity,
// no load between its downloads, no parse or page filling, no weather request.
struct ProgramActivity {
    int activityState = 0;
    bool loadRunning = false;
    bool dataProcessing = false;
    bool weatherRunning = false;  // a weather request, between its downloads too
};
bool ProgramIdle(const ProgramActivity& activity);

// The automatic reload follows the program's own settings unless the gauge
// exchange is on and the gauge has asked for on (2) or off (1); a gauge
// state of 3 is "as configured". Every value but 1 of "Gauge output" is
// the exchange off, as for the gauge files.
bool AutoReloadAsConfigured(int gaugeOutput, int gaugeFsState);

// One tick of the automatic reload (Timer2).
struct AutoReloadFacts {
    int currentNetwork = 0;
    bool bookingMode = false;
    int gaugeOutput = 0;
    int gaugeFsState = 3;
    int gaugeDefaultNetwork = 1;
    bool windowVisible = true;
    bool blinking = false;
    bool serverWarningVisible = false;
    bool idle = true;
    bool voiceServerSelected = false;
    bool customEnabled = false;
};
enum class AutoReloadStep {
    Nothing,
    ReloadCurrent,  // as "&Reload current data"
    FirstLoad,      // the gauge's default network, as its button
};
struct AutoReloadPlan {
    AutoReloadStep step = AutoReloadStep::Nothing;
    int network = 0;           // FirstLoad: 2 VATSIM, 3 IVAO, 4 custom
    bool reloadVoice = false;  // ReloadCurrent as configured with "Autoload RW"
};
AutoReloadPlan AutoReloadTick(const AutoReloadFacts& facts, const TSettings& settings);

// Timer2 from the settings, the one rule wherever it is armed: start-up,
// Connection Parameters and the tray menu's reload switches. A running
// timer gets "Autoload interval" minutes (at most what a timer holds); an
// interval of 0 or less keeps it off.
struct AutoReloadTimer {
    bool enabled = false;
    int intervalMs = 0;
};
AutoReloadTimer AutoReloadTimerOf(const TSettings& settings, int gaugeFsState);

}  // namespace orvalink
