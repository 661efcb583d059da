// Small pieces the program's own windows share: running modally through
// the one nested pump, placing a window, adding a plain child control.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace orvalink {

// Disables the owner, shows the window and pumps until closed() is true or
// the program closes; then re-enables and re-activates the owner.
void RunModal(HWND window, HWND owner, const std::function<bool()>& closed);

// Places a window of the given outer size at the centre of the screen.
void CentreOnScreen(HWND window);
// Places a window at the centre of another one (of the screen when none).
void CentreOver(HWND window, HWND over);

// A child control of a standard class with the GUI font (or the one given).
HWND AddChild(HWND parent, const char* className, const std::string& text, DWORD style, int id, int x, int y,
              int width, int height, HFONT font = nullptr);

}  // namespace orvalink
