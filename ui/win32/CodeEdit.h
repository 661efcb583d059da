// An edit that reports Enter and the loss of the focus (with the window that
// takes it), and keeps a check that shows a message box from running again
// while that box holds the focus. By default a short edit for a 4-letter
// ICAO code; with maxLength 0 a free text (a name, an id).
#pragma once

#include <functional>

#include "winui/Control.h"

namespace orvalink {

class TCodeEdit : public winui::Edit {
public:
    ~TCodeEdit() override;
    bool Create(HWND parent, int id, int x, int y, int width, int height, int maxLength = 4);

    // Enter pressed in the edit.
    std::function<void()> onEnter;
    // The focus left for newFocus (nullptr: another program or a box).
    std::function<void(HWND newFocus)> onLeave;

    // Runs a check; a check already running (its message box took the
    // focus) makes this one a no-op. False when skipped.
    bool RunCheck(const std::function<void()>& check);

private:
    static LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);
    bool checking_ = false;
};

}  // namespace orvalink
