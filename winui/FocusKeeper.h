// Keeps the keyboard focus across a time a window's controls are disabled
// (a download): disabling the focused control leaves the focus nowhere, and
// enabling it again does not give the focus back, so the keyboard would do
// nothing until the user clicked somewhere.
#pragma once

#include <windows.h>

namespace winui {

class FocusKeeper {
public:
    // Remembers where the focus is now; a focus already lost keeps what was
    // remembered before.
    void Remember();
    // Gives the focus back to the remembered control if the focus is lost
    // (nowhere, or on the control's top-level window itself), that window is
    // still the active one and the control can take it.
    void Restore();

private:
    HWND saved_ = nullptr;
};

}  // namespace winui
