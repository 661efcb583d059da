// The main window in the notification area: minimising hides the window
// behind the tray icon, whose picture and tip follow the running activity
// and blink (Timer1) while a download runs or after an error; its menu
// (PopupMenu1) reloads, switches the automatic reload, lists the selected
// controllers and pilots and the controllers within radio range of the
// simulator aircraft, and tunes COM1, joins voice or shows an ATIS from
// there. Also the automatic reload itself (Timer2).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataSession.h"
#include "simlink/win32/GaugeExchange.h"
#include "ui/TrayMenu.h"
#include "ui/win32/MainSectionLinks.h"
#include "ui/win32/PlaceNavigator.h"
#include "winui/Menu.h"
#include "winui/Timer.h"

namespace orvalink {

class TShellTrayIcon;

class TMainTray {
public:
    // Fixed items of PopupMenu1; the lists' entries take ids from kFirstEntryCmd on.
    enum : int {
        kReloadcurrentdata1 = 2101, kVATSIM1, kIVAO1, kCustom1, kRefreshRWdata1, kRmin1, kRrest1, kRRW1,
        kAutosave1, kFSmessages1, kPopupFS, kPopupNoFS, kBeepsound1, kShowSelATC1, kShowSelPil1, kShowATCRange1,
        kRestore1, kExitOrvalink1, kFirstEntryCmd = 2200,
    };
    // Captions of the three list sub-menus (the menu finds them by text).
    static constexpr const char* kAtcRangeCaption = "&ATC facilities within range";
    static constexpr const char* kSelectedAtcCaption = "Selected ATC positions online";
    static constexpr const char* kSelectedPilotsCaption = "Selected Pilots && Flights online";

    struct Parts {
        TMainSectionLinks main;
        ITrayIcon* icon;  // the tray icon to use; none: the shell's notify icon
        winui::Timer& timer1;  // the blink
        winui::Timer& timer2;  // the automatic reload
        TDataSession& session;
        const TGaugeExchange& gauge;
        TPlaceNavigator& places;
        // The details windows of a row of the tables.
        std::function<void(int row, const std::string& callsign)> showAtis;
        std::function<void(int row, const std::string& callsign)> showFlight;
        std::function<bool()> serverWarningVisible;
        // The status bar's panel of the reload mode.
        std::function<void()> showAutoloadMode;
    };
    explicit TMainTray(Parts parts);
    ~TMainTray();

    // The tray's window messages: SC_MINIMIZE, the icon's callback and the
    // task bar's re-creation. True when handled (result is then the answer).
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Both return whether the shell took the icon.
    bool SetTrayIcon(int action, int picture, const std::string& tip);
    bool ShowActivityInTray(int action);
    // A loader's tip while the window is hidden: the activity's picture.
    void ShowTip(const std::string& text);
    // After a failure while hidden: the blinking "Error".
    void ShowError();
    void MinimizeToTray();
    void RestoreFromTray();
    void Timer1Timer();
    bool Blinking() const { return timer1_.Enabled(); }
    int Picture() const { return picture_; }
    const std::string& Tip() const { return tip_; }

    // Builds PopupMenu1 as it opens (TMainF.PopupMenu1Popup) and returns it.
    winui::Menu& PopupMenu1Popup();
    // A chosen item of the menu last built.
    void RunCommand(int id);

    void Timer2Timer();
    // Timer2 from the reload settings and the gauge's state, then the
    // status panel's mode: start-up, Connection Parameters and the menu's
    // switches all arm it here.
    void ArmTimer2();
    // The window is being destroyed: the icon goes.
    void Shutdown();

private:
    void RightClick();
    void AddEntries(winui::Menu& menu, const std::vector<TrayEntry>& entries);
    void AddListMenu(winui::Menu& menu, const char* caption, const std::vector<TrayEntry>& entries, bool visible,
                     bool enabled);
    void RunEntry(const TrayEntry& entry);
    void ToggleSetting(int& setting);
    bool Idle() const;
    std::vector<TrayEntry> BuildAtcInRange();

    Parts p_;
    TMainSectionLinks& main_;
    std::unique_ptr<TShellTrayIcon> shellIcon_;
    ITrayIcon& icon_;
    winui::Timer& timer1_;
    winui::Timer& timer2_;
    int picture_ = kTrayNoData;
    std::string tip_;
    bool errorBlink_ = false;  // the blink of an error stays until restore or the menu
    std::unique_ptr<winui::PopupMenu> menu_;
    std::vector<TrayEntry> entries_;  // by command id - kFirstEntryCmd
    std::vector<TrayEntry> atcInRange_, selectedAtc_, selectedPilots_;
};

}  // namespace orvalink
