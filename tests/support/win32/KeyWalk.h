// Walking a window's controls with real keys: a key pressed through the
// system's input queue, then the program's own loop pumped until the focus
// (or another effect) follows, never longer than a bound. What the walks
// return is what a keyboard user would have visited, in order.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

namespace testsupport {

// Presses the chord and pumps until the focus has left the control that had
// it; false when the focus stays.
bool PressAndFollowFocus(std::initializer_list<WORD> keys);

// From the focused control, Tab (or Shift+Tab) again and again: the
// controls passed, in order, until the focus is back where it started (the
// start itself is not repeated). Stops early, and returns what it saw, when
// a Tab leaves the focus where it was or after most steps.
std::vector<HWND> TabCycle(bool backwards = false, int most = 80);

// The control ids of the windows, in order.
std::vector<int> ControlIds(const std::vector<HWND>& windows);

}  // namespace testsupport
