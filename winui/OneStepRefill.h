// A window on the screen that takes new contents changes in one step. Its
// controls take the new texts with the window's drawing held back; then the
// window and its children are drawn off the screen, each as its own paint
// would, and the finished picture is put on the screen at once. Erasing the
// window and letting each control paint on its own would show it blank
// first, then filling control by control.
#pragma once

#include <windows.h>

#include <functional>

namespace winui {

// Runs fill, then shows the window's new picture in one step. A hidden
// window only takes fill: it is drawn whole when shown.
void RefillInOneStep(HWND window, const std::function<void()>& fill);

}  // namespace winui
