// The values of the "Notification settings" dialog apart from its window:
// how the settings fill it and what OK stores back. The dialog and the tray
// menu's check items change the same settings.
#pragma once

#include "data/Settings.h"

namespace orvalink {

struct TNotifyDialogValues {
    int ScrollIndex = 0;   // ScrollRG: 0 no messages, 1 scrolling, 2 non-scrolling
    int DisplayTime = 15;  // DisplayTimeSE, 1-30 seconds
    int NotifyIndex = 0;   // NotifyRG: the pop-up mode 0-3
    int Top = 0;           // TopSE
    int Left = 0;          // LeftSE
    bool Center = false;   // CenterCB
    bool ShowAtcRange = false, ShowSelAtc = false, ShowSelPil = false, PlayBeep = false;
};

inline constexpr int kMaxFsMessageTime = 30;

TNotifyDialogValues NotifyDialogValuesFrom(const TSettings& settings);
// OK: the settings from the dialog's values.
void StoreNotifyDialogValues(const TNotifyDialogValues& values, TSettings& settings);

}  // namespace orvalink
