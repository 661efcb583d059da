// The main window's notifications of selected ATC positions: the check
// after each load, the pop-up that shows its lines, the lines sent one at a
// time into the simulator's message line (Timer4) and the "Notification
// settings" dialog, and what losing the user to another program does while
// the pop-up shows.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "base/ListModel.h"
#include "ui/Notifications.h"
#include "ui/win32/MainSectionLinks.h"
#include "ui/win32/NotifyMsgUnit.h"
#include "winui/Timer.h"

namespace orvalink {

class TMainNotify {
public:
    // minimiseWeather: the weather window minimised if it shows.
    TMainNotify(const TMainSectionLinks& main, winui::Timer& timer4, std::function<void()> minimiseWeather);
    ~TMainNotify();
    // The pop-up's owner; the pop-up is made when first shown, and reused.
    bool Create(HWND owner);

    // After the Selected Details page was filled: opened and closed
    // positions go to the simulator and the pop-up as the settings say.
    void CheckSelectedAtcChanges(const ListModel& selectedControllers);
    void Timer4Timer();
    // TMainF.NoticationSettings1Click.
    void NoticationSettings1Click();
    // The selection definitions changed (or another network is shown).
    void ForgetOpenPositions() { state_.ForgetOpenPositions(); }
    // The program lost the activation to another one. While the pop-up
    // shows over the main window on show, the details windows hide, the
    // weather window is minimised and the window the user worked in comes
    // back to the front (the main window, or the dialog it waits on; never
    // the pop-up): once per loss, nothing while the program closes.
    void NotifyAppDeactivate();
    // The program is the active one again.
    void NotifyAppActivate() { appActive_ = true; }
    // Shut-down: the batch ends and the simulator link is let go.
    void Shutdown();

    TNotifyMsgF& NotifyMsgF();
    const TNotificationState& State() const { return state_; }
    bool SimulatorRan() const { return simulatorRan_; }

private:
    class FsuipcMessageLink;

    TMainSectionLinks main_;
    winui::Timer& timer4_;
    std::unique_ptr<FsuipcMessageLink> link_;
    TNotificationState state_;
    TFsMessagePump pump_;
    TNotifyMsgF popup_;
    std::function<void()> minimiseWeather_;
    HWND owner_ = nullptr;
    bool simulatorRan_ = false;  // at the last check
    bool appActive_ = true;      // no loss of the activation since it was last gained
};

}  // namespace orvalink
