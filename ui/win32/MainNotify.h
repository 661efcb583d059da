// The main window's notifications of selected ATC positions: the check
// after each load, the pop-up that shows its lines, the lines sent one at a
// time into the simulator's message line (Timer4) and the "Notification
// settings" dialog.
#pragma once

#include <windows.h>

#include <memory>

#include "base/ListModel.h"
#include "ui/Notifications.h"
#include "ui/win32/MainSectionLinks.h"
#include "ui/win32/NotifyMsgUnit.h"
#include "winui/Timer.h"

namespace orvalink {

class TMainNotify {
public:
    TMainNotify(const TMainSectionLinks& main, winui::Timer& timer4);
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
    HWND owner_ = nullptr;
    bool simulatorRan_ = false;  // at the last check
};

}  // namespace orvalink
