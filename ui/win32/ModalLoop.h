// Runs a window modally over its owner through the one nested pump.
#pragma once

#include <windows.h>

#include <functional>

namespace orvalink {

// Disables the owner, shows the window and pumps until closed() is true or
// the program closes; then re-enables and re-activates the owner.
void RunModal(HWND window, HWND owner, const std::function<bool()>& closed);

// Places a window of the given outer size at the centre of the screen.
void CentreOnScreen(HWND window);

}  // namespace orvalink
