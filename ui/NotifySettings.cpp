/*
 * Converts between the stored notification settings and the values the notification dialog shows,
 * in both directions. Two settings carry two facts each. The sign of the display time says whether
 * messages scroll, and the sign of the pop-up top says whether the pop-up is centred. Both
 * functions clamp the time and the pop-up mode, so a bad stored value never reaches the dialog.
 */
#include "ui/NotifySettings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace orvalink {

TNotifyDialogValues NotifyDialogValuesFrom(const TSettings& s) {
    TNotifyDialogValues v;
    // Zero FsMessages wins over the time. Otherwise a negative time selects scrolling (1) and any
    // other time selects non-scrolling (2).
    v.ScrollIndex = s.FsMessages == 0 ? 0 : s.FsMessagesDisplayTime < 0 ? 1 : 2;
    // The magnitude is taken in long long so that negating INT_MIN cannot overflow. A stored -45
    // gives scrolling with 45, which is clamped to 30; a stored 0 becomes 1.
    const long long time = s.FsMessagesDisplayTime < 0 ? -static_cast<long long>(s.FsMessagesDisplayTime)
                                                       : s.FsMessagesDisplayTime;
    v.DisplayTime = static_cast<int>(std::clamp<long long>(time, 1, kMaxFsMessageTime));
    v.NotifyIndex = std::clamp(s.PopupWindows, 0, 3);
    // std::abs(INT_MIN) overflows int, so that one value is mapped to INT_MAX instead.
    v.Top = s.PopupWindowTop == INT_MIN ? INT_MAX : std::abs(s.PopupWindowTop);
    v.Left = s.PopupWindowLeft;
    v.Center = s.PopupWindowTop < 0;
    v.ShowAtcRange = s.ShowAtcWithinRange == 1;
    v.ShowSelAtc = s.SelectedAtcOnMenu == 1;
    v.ShowSelPil = s.SelectedPilotsOnMenu == 1;
    v.PlayBeep = s.NotifyWithSound == 1;
    return v;
}

void StoreNotifyDialogValues(const TNotifyDialogValues& v, TSettings& s) {
    const int time = std::clamp(v.DisplayTime, 1, kMaxFsMessageTime);
    // The display time is written back with scrolling as its sign: a time of 20 with index 1
    // stores -20.
    s.FsMessagesDisplayTime = v.ScrollIndex == 1 ? -time : time;
    // Indexes 1 and 2 both store 1 here; only the time's sign tells them apart.
    s.FsMessages = v.ScrollIndex == 0 ? 0 : 1;
    s.PopupWindows = std::clamp(v.NotifyIndex, 0, 3);
    s.PopupWindowTop = v.Center ? -v.Top : v.Top;
    s.PopupWindowLeft = v.Left;
    s.ShowAtcWithinRange = v.ShowAtcRange ? 1 : 0;
    s.SelectedAtcOnMenu = v.ShowSelAtc ? 1 : 0;
    s.SelectedPilotsOnMenu = v.ShowSelPil ? 1 : 0;
    s.NotifyWithSound = v.PlayBeep ? 1 : 0;
}

}  // namespace orvalink
