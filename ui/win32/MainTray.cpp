/*
 * Hides the main window behind a notification-area icon and answers that icon: minimising hides
 * the window and adds the icon, and a double click or the menu's Restore brings it back and
 * deletes the icon. The icon's picture and tip follow the running activity; Timer1 steps the
 * picture while it blinks, and errorBlink_ keeps an error's blink until restore or the menu. The
 * right-click menu is rebuilt at each opening, and its list leaves go into entries_ in id order.
 * Only then is the menu tracked and RunCommand maps the chosen id back to a fixed item or to
 * entries_. Timer2 asks AutoReloadTick at each tick whether to load.
 */
#include "ui/win32/MainTray.h"

#include "data/GlobalUnit.h"
#include "simlink/win32/FPCuser.h"
#include "simlink/win32/GaugeExchange.h"
#include "ui/Notifications.h"
#include "ui/win32/TrayIcon.h"

namespace orvalink {

// Members start in declaration order: p_ must come before main_ and shellIcon_ before icon_.
// Otherwise main_ would bind to an unbuilt Parts, or icon_ would dereference an empty pointer. The
// shell icon is made only when Parts brings no icon of its own.
TMainTray::TMainTray(Parts parts)
    : p_(std::move(parts)),
      main_(p_.main),
      shellIcon_(p_.icon ? nullptr : std::make_unique<TShellTrayIcon>(p_.main.window)),
      icon_(p_.icon ? *p_.icon : *shellIcon_),
      timer1_(p_.timer1),
      timer2_(p_.timer2) {
    // Both timer handlers capture this, so they call back into this object.
    timer1_.onTimer = [this] { Timer1Timer(); };
    timer2_.onTimer = [this] { Timer2Timer(); };
}

// Leaving stops the blink and removes the icon from the notification area.
TMainTray::~TMainTray() { Shutdown(); }

// Returning true keeps the message from the window's own handling; result stays 0 for every
// message handled here.
bool TMainTray::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    // The low four bits of a system command's wParam are used by the system, so only the masked
    // value is compared. The normal minimise is replaced by the tray's.
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE) {
        MinimizeToTray();
        return true;
    }
    // The icon's callback carries the mouse message in lParam; other mouse messages are swallowed
    // without effect.
    if (msg == kTrayCallbackMessage) {
        if (lParam == WM_LBUTTONDBLCLK) RestoreFromTray();
        else if (lParam == WM_RBUTTONDOWN) RightClick();
        return true;
    }
    // After the task bar is created anew, the shell icon puts itself back. A supplied icon is not
    // told.
    if (shellIcon_ && msg == TShellTrayIcon::TaskbarCreatedMessage()) {
        shellIcon_->TaskbarCreated();
        return true;
    }
    return false;
}

// The sign of action chooses blinking and its size chooses the shell call. For example, -2
// modifies the icon and starts Timer1, and 1 adds it without a blink. Any other size still stores
// the picture and tip but returns false.
bool TMainTray::SetTrayIcon(int action, int picture, const std::string& tip) {
    picture_ = picture;
    tip_ = TrayTip(tip);
    const int kind = action < 0 ? -action : action;
    bool taken = false;
    if (kind == 1) taken = icon_.Add(picture_, tip_);
    else if (kind == 2) taken = icon_.Modify(picture_, tip_);
    if (action < 0) timer1_.Start();
    return taken;
}

// Network names are read only for an index in [0, kNetworkSlots); any other index gives an empty
// name.
bool TMainTray::ShowActivityInTray(int action) {
    // The network being loaded: the tables get it only once the load is over.
    const int network = p_.session.Loader().State.CurrentNetwork;
    const std::string name =
        network >= 0 && network < kNetworkSlots ? p_.session.Urls().NetworkNames[static_cast<std::size_t>(network)]
                                                : std::string();
    const int state = main_.view.ActivityState();
    const TrayLook look = TrayLookOf(state, network, name, NetworkData.AtcCount + NetworkData.PilotCount,
                                     main_.view.StatusPanel(0));
    if (main_.view.WindowHidden()) {
        // A download blinks while it runs; its blink ends with it, an error's does not.
        if (state == 1 && action > 0) action = -action;
        // A blink is stopped only when nothing runs and it is not an error's; an error keeps
        // blinking after its activity ended.
        if (state == 0 && timer1_.Enabled() && !errorBlink_) timer1_.Stop();
    }
    return SetTrayIcon(action, look.picture, look.tip);
}

// Always a Modify with network 0 and empty names: only the picture is taken from the activity, and
// the text comes as given.
void TMainTray::ShowTip(const std::string& text) {
    const TrayLook look = TrayLookOf(main_.view.ActivityState(), 0, "", NetworkData.AtcCount + NetworkData.PilotCount, "");
    SetTrayIcon(2, look.picture, text);
}

// The flag is set first so that a later idle state in ShowActivityInTray does not stop this blink.
void TMainTray::ShowError() {
    errorBlink_ = true;
    SetTrayIcon(-2, kTrayLoading, "Error");
}

// The details windows are closed before hiding, so none stays on screen without the main window.
void TMainTray::MinimizeToTray() {
    main_.view.CloseDetailsWindows();
    ShowWindow(main_.window, SW_HIDE);
    // No notification area to take the icon: minimised as usual rather than lost.
    if (!ShowActivityInTray(1)) ShowWindow(main_.window, SW_SHOWMINNOACTIVE);
}

// IsZoomed keeps a maximised window maximised on its return. The icon goes, and the blink and the
// error flag are cleared together.
void TMainTray::RestoreFromTray() {
    main_.view.CloseDetailsWindows();
    ShowWindow(main_.window, IsZoomed(main_.window) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    SetForegroundWindow(main_.window);
    icon_.Delete();
    timer1_.Stop();
    errorBlink_ = false;
}

// Each tick moves to the next blink picture and keeps the tip that was stored last.
void TMainTray::Timer1Timer() {
    picture_ = NextBlinkPicture(picture_);
    icon_.Modify(picture_, tip_);
}

// The window is put in the foreground before the menu is tracked, as a tray menu needs so that it
// closes when the user clicks elsewhere.
void TMainTray::RightClick() {
    SetForegroundWindow(main_.window);
    POINT at{};
    GetCursorPos(&at);
    main_.view.CloseDetailsWindows();
    // A menu with no handle counts as nothing chosen. The command runs after Track has returned,
    // once the menu is closed.
    const int chosen = PopupMenu1Popup().Handle() ? menu_->Track(main_.window, at.x, at.y) : 0;
    // Opening the menu ends any blink, an error's too, even when nothing is chosen.
    timer1_.Stop();
    errorBlink_ = false;
    if (chosen != 0) RunCommand(chosen);
}

// The ATC-in-range list needs the simulator aircraft's position; without it the list is empty.
std::vector<TrayEntry> TMainTray::BuildAtcInRange() {
    const std::optional<TAircraftPosition> aircraft = FsuipcAircraftPosition();
    if (!aircraft) return {};  // no simulator (or the link is busy)
    return AtcInRangeTrayEntries(aircraft->Latitude, aircraft->Longitude, main_.controllers().active,
                                 NetworkData);
}

// Ids go to leaves only, one after another across the whole menu. Sub-menus and separators take
// none. For example, with entries_ empty, the third leaf added gets kFirstEntryCmd + 2 = 2202.
void TMainTray::AddEntries(winui::Menu& menu, const std::vector<TrayEntry>& entries) {
    for (const TrayEntry& entry : entries) {
        if (entry.separator) {
            menu.AddSeparator();
        } else if (!entry.items.empty()) {
            winui::Menu sub = winui::Menu::CreatePopup();
            AddEntries(sub, entry.items);
            menu.AddSubMenu(sub, entry.caption, entry.enabled);
        } else {
            const int id = kFirstEntryCmd + static_cast<int>(entries_.size());
            entries_.push_back(entry);
            menu.AddItem(id, entry.caption, entry.enabled);
        }
    }
}

// A hidden list adds nothing. A shown one is built in full, even when its sub-menu is disabled.
void TMainTray::AddListMenu(winui::Menu& menu, const char* caption, const std::vector<TrayEntry>& entries,
                            bool visible, bool enabled) {
    if (!visible) return;
    winui::Menu sub = winui::Menu::CreatePopup();
    AddEntries(sub, entries);
    menu.AddSubMenu(sub, caption, enabled);
}

winui::Menu& TMainTray::PopupMenu1Popup() {
    const TSettings& s = main_.settings;
    const bool processing = main_.dataProcessing();
    atcInRange_.clear();
    selectedAtc_.clear();
    selectedPilots_.clear();
    // While data are being processed, all three lists stay empty and show no stale rows.
    if (!processing) {
        if (AtcInRangeWanted(s, NetworkData.CurrentNetwork)) atcInRange_ = BuildAtcInRange();
        if (s.SelectedAtcOnMenu == 1) selectedAtc_ = SelectedAtcTrayEntries(main_.selectedControllers(), NetworkData);
        if (s.SelectedPilotsOnMenu == 1)
            selectedPilots_ = SelectedPilotTrayEntries(main_.selectedPilots(), NetworkData);
    }
    TrayMenuFacts facts;
    facts.dataProcessing = processing;
    facts.blinking = timer1_.Enabled();
    facts.picture = picture_;
    facts.currentNetwork = NetworkData.CurrentNetwork;
    facts.voiceServerSelected = false;  // the voice page keeps no selection yet
    facts.customSet = p_.session.CustomNetworkSet();
    facts.customName = p_.session.Urls().NetworkNames[4];
    facts.autosave = p_.session.Loader().State.AutosaveEnabled;
    facts.atcInRangeItems = static_cast<int>(atcInRange_.size());
    facts.selectedAtcItems = static_cast<int>(selectedAtc_.size());
    facts.selectedPilotItems = static_cast<int>(selectedPilots_.size());
    const TrayMenuState m = PrepareTrayMenu(facts, s);
    const bool on = !m.onlyRestoreAndExit;

    // The menu is made anew at each opening: nothing a load switched off stays off.
    menu_ = std::make_unique<winui::PopupMenu>();
    // entries_ is cleared before any list is added, so the first leaf again takes kFirstEntryCmd.
    entries_.clear();
    winui::Menu& menu = menu_->Items();
    // With onlyRestoreAndExit set, every item that depends on on is disabled or hidden. Restore
    // and Exit are added without a state and stay usable.
    menu.AddItem(kReloadcurrentdata1, "&Reload current data", on && m.reloadEnabled);
    winui::Menu load = winui::Menu::CreatePopup();
    load.AddItem(kVATSIM1, "VATSIM");
    load.AddItem(kIVAO1, "IVAO");
    load.AddItem(kCustom1, m.customCaption, m.customEnabled);
    menu.AddSubMenu(load, "&Load new data", on && m.loadEnabled);
    menu.AddItem(kRefreshRWdata1, "Refresh Voice Server data", on && m.refreshVoiceEnabled);
    winui::Menu reload = winui::Menu::CreatePopup();
    reload.AddItem(kRmin1, "when &minimized");
    reload.AddItem(kRrest1, "during &normal display");
    reload.AddItem(kRRW1, "also reload R&W");
    reload.AddItem(kAutosave1, "Autosave to file");
    menu.AddSubMenu(reload, "Reload &settings", on);
    menu.AddSeparator();
    AddListMenu(menu, kAtcRangeCaption, atcInRange_, on && m.atcInRangeVisible, m.atcInRangeEnabled);
    AddListMenu(menu, kSelectedAtcCaption, selectedAtc_, on && m.selectedAtcVisible, m.selectedAtcEnabled);
    AddListMenu(menu, kSelectedPilotsCaption, selectedPilots_, on && m.selectedPilotsVisible, m.selectedPilotsEnabled);
    winui::Menu notify = winui::Menu::CreatePopup();
    notify.AddItem(kFSmessages1, "FS messages");
    notify.AddItem(kPopupFS, "Pop-up windows when FS is running");
    notify.AddItem(kPopupNoFS, "Pop-up windows when FS is not running");
    notify.AddItem(kBeepsound1, "Beep sound");
    notify.AddItem(kShowSelATC1, "Include the selected ATC on the tray icon menu");
    notify.AddItem(kShowSelPil1, "Include the selected pilots && fligts on the tray icon menu");
    notify.AddItem(kShowATCRange1, "Include the ATC within range on the menu");
    menu.AddSubMenu(notify, "&Notification settings", on);
    menu.AddSeparator();
    menu.AddItem(kRestore1, "Res&tore");
    menu.AddItem(kExitOrvalink1, "E&xit Orvalink");
    menu.SetDefaultItem(kRestore1);

    // The check marks are set after every item exists, each from the prepared menu state.
    const struct {
        int id;
        bool checked;
    } checks[] = {{kRrest1, m.autoloadRestored},     {kRmin1, m.autoloadMinimized},
                  {kRRW1, m.autoloadVoice},          {kAutosave1, m.autosave},
                  {kShowATCRange1, m.showAtcRange},  {kShowSelATC1, m.showSelectedAtc},
                  {kShowSelPil1, m.showSelectedPilots}, {kBeepsound1, m.beep},
                  {kFSmessages1, m.fsMessages},      {kPopupFS, m.popupFsRunning},
                  {kPopupNoFS, m.popupFsNotRunning}};
    for (const auto& check : checks) menu.SetChecked(check.id, check.checked);
    return menu;
}

// 1 becomes 0, and any other value, 0 or otherwise, becomes 1.
void TMainTray::ToggleSetting(int& setting) { setting = setting == 1 ? 0 : 1; }

void TMainTray::RunCommand(int id) {
    TSettings& s = main_.settings;
    // An id past the end of entries_ is ignored.
    if (id >= kFirstEntryCmd) {
        const std::size_t index = static_cast<std::size_t>(id - kFirstEntryCmd);
        if (index < entries_.size()) {
            const TrayEntry entry = entries_[index];  // a copy: what it runs may rebuild the menu
            RunEntry(entry);
        }
        return;
    }
    switch (id) {
        case kReloadcurrentdata1:
            // The current network is reloaded only when its number is 2 or more and the program is
            // idle.
            if (NetworkData.CurrentNetwork >= 2 && Idle()) main_.loadNetwork(NetworkData.CurrentNetwork);
            break;
        case kVATSIM1: main_.loadNetwork(2); break;
        case kIVAO1: main_.loadNetwork(3); break;
        case kCustom1:
            if (p_.session.CustomNetworkSet()) main_.loadNetwork(4);
            break;
        case kRrest1:
            ToggleSetting(s.AutoloadWhenRestored);
            // Timer2's interval and its running state come from these two settings, so it is armed
            // again after each change.
            ArmTimer2();
            break;
        case kRmin1:
            ToggleSetting(s.AutoloadWhenMinimized);
            ArmTimer2();
            break;
        case kRRW1: ToggleSetting(s.AutoloadRw); break;
        case kAutosave1: p_.session.Loader().State.AutosaveEnabled = !p_.session.Loader().State.AutosaveEnabled; break;
        case kFSmessages1: ToggleSetting(s.FsMessages); break;
        case kPopupFS:
        case kPopupNoFS: {
            // PopupWindows holds two marks: 2 or 3 means pop-ups when the simulator runs, and 1 or
            // 3 means pop-ups when it does not. The chosen item flips its own mark and keeps the
            // other. For example, 1 with kPopupFS gives PopupModeOfMarks(true, true).
            const bool running = s.PopupWindows == 2 || s.PopupWindows == 3;
            const bool notRunning = s.PopupWindows == 1 || s.PopupWindows == 3;
            s.PopupWindows = id == kPopupFS ? PopupModeOfMarks(!running, notRunning)
                                            : PopupModeOfMarks(running, !notRunning);
            break;
        }
        case kBeepsound1: ToggleSetting(s.NotifyWithSound); break;
        case kShowSelATC1: ToggleSetting(s.SelectedAtcOnMenu); break;
        case kShowSelPil1: ToggleSetting(s.SelectedPilotsOnMenu); break;
        case kShowATCRange1: ToggleSetting(s.ShowAtcWithinRange); break;
        case kRestore1: RestoreFromTray(); break;
        case kExitOrvalink1:
            // The icon is deleted first. WM_CLOSE is posted, not sent, so the close runs after
            // this menu command has returned.
            icon_.Delete();
            ShowWindow(main_.window, SW_SHOW);
            PostMessageA(main_.window, WM_CLOSE, 0, 0);
            break;
        default: break;
    }
}

void TMainTray::RunEntry(const TrayEntry& entry) {
    // Built from an earlier load: the row must still hold the same callsign.
    if (!TrayEntryStillValid(entry, NetworkData)) return;
    // ShowFlight reads the pilots' table and every other action reads the ATC table.
    const std::vector<std::string>& row =
        entry.action == TrayAction::ShowFlight ? NetworkData.PilotData[static_cast<std::size_t>(entry.row)]
                                               : NetworkData.AtcData[static_cast<std::size_t>(entry.row)];
    switch (entry.action) {
        case TrayAction::TuneBoth:
        case TrayAction::TuneCom1:
        case TrayAction::TuneVoice: {
            // The voice channel is joined only when the order names one, and COM1 is written only
            // when the order asks for it.
            const TuneOrder order = TuneOrderOf(entry.action, row);
            if (!order.voice.empty()) main_.joinVoice(order.voice);
            if (order.com1) FsuipcWriteCom1(order.bcd);
            break;
        }
        case TrayAction::ShowAtis: p_.showAtis(entry.row, entry.callsign); break;
        case TrayAction::ShowPlace: {
            const PlaceOrder place = PlaceOrderOf(row);
            // The code goes into the FIR or the airport edit. Its Enter handler then runs as if
            // the user had pressed Enter, and the window comes back to show the result.
            TCodeEdit& edit = place.fir ? p_.places.Fir().FirE() : p_.places.Airport().AirportE();
            edit.SetText(place.code);
            if (edit.onEnter) edit.onEnter();
            RestoreFromTray();
            break;
        }
        case TrayAction::ShowFlight:
            // No flight window opens while CurrentNetwork is 1.
            if (NetworkData.CurrentNetwork != 1) p_.showFlight(entry.row, entry.callsign);
            break;
        case TrayAction::None: break;
    }
}

bool TMainTray::Idle() const { return main_.programIdle(); }

// The tick only gathers facts; AutoReloadTick decides. Any plan step other than ReloadCurrent and
// FirstLoad loads nothing.
void TMainTray::Timer2Timer() {
    const TSettings& s = main_.settings;
    AutoReloadFacts f;
    f.currentNetwork = NetworkData.CurrentNetwork;
    f.bookingMode = NetworkData.BookingMode;
    f.gaugeOutput = s.GaugeOutput;
    f.gaugeFsState = p_.gauge.Link().GaugeFsState;
    f.gaugeDefaultNetwork = p_.gauge.Link().GaugeDefaultNetwork;
    f.windowVisible = !main_.view.WindowHidden();
    f.blinking = timer1_.Enabled();
    f.serverWarningVisible = p_.serverWarningVisible();
    f.idle = Idle();
    f.voiceServerSelected = false;
    f.customEnabled = p_.session.CustomNetworkSet();
    const AutoReloadPlan plan = AutoReloadTick(f, s);
    if (plan.step == AutoReloadStep::ReloadCurrent) main_.loadNetwork(NetworkData.CurrentNetwork);
    else if (plan.step == AutoReloadStep::FirstLoad) main_.loadNetwork(plan.network);
}

// The interval is set only when the timer is enabled. The status panel then shows the reload mode
// that results.
void TMainTray::ArmTimer2() {
    const AutoReloadTimer timer = AutoReloadTimerOf(main_.settings, p_.gauge.Link().GaugeFsState);
    if (timer.enabled) timer2_.SetInterval(timer.intervalMs);
    timer2_.SetEnabled(timer.enabled);
    p_.showAutoloadMode();
}

// Runs from the destructor and on WM_DESTROY.
void TMainTray::Shutdown() {
    timer1_.Stop();
    icon_.Delete();
}

}  // namespace orvalink
