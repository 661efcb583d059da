// A window on the screen that takes new contents changes in one step. Its
// controls take the new texts with the window's drawing held back; then the
// window and its children are drawn off the screen, each as its own paint
// would, and the finished picture is put on the screen at once. Erasing the
// window and letting each control paint on its own would show it blank
// first, then filling control by control.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace winui {

// Runs fill, then shows the window's new picture in one step. fill may give
// the window another place or size: place holds the window's rectangle on
// the screen, frame included; the window takes the new one together with
// its new picture, so that neither reaches the screen before the other. A
// hidden window only takes fill and its place: it is drawn whole when
// shown.
void RefillInOneStep(HWND window, const std::function<void(RECT& place)>& fill);

// The same for a few controls of the window that no other control overlaps:
// only they take fill with their drawing held back, and only their places
// get their new picture, their frames (a list's scroll bars) drawn in the
// same paint of the window. For a window whose other controls need not
// change. A refill of the same window's controls started inside fill joins
// this one: its controls change with these, in the same picture.
void RefillControlsInOneStep(HWND window, const std::vector<HWND>& controls, const std::function<void()>& fill);

}  // namespace winui
