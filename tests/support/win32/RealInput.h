// Keys and clicks as a user gives them: through SendInput into the system's
// input queue, so they reach the program by the same road as a keyboard's
// and a mouse's (focus, active window, the key's characters posted by the
// program's own TranslateMessage), not as messages posted to a window.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace testsupport {

// Makes the top-level window the active, foreground one, with the focus on
// focus (or on nothing, given nullptr), and pumps until the system agrees.
bool BringToFront(HWND window, HWND focus);
// Presses and releases each virtual key in turn. Shifted keys: give VK_SHIFT
// in modifiers, held down around all of them.
void TypeKeys(std::initializer_list<WORD> keys, std::initializer_list<WORD> modifiers = {});
// Moves the mouse to the window's client point and clicks the left button.
void ClickAt(HWND window, POINT client);
// A click in the middle of the window.
void ClickCenter(HWND window);

}  // namespace testsupport
