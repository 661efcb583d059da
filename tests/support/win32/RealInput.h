// Keyboard and mouse input as the user gives it: through SendInput, into the
// system's input queue, so it reaches whatever window has the focus and
// passes the program's own message loop on the way (accelerators, key
// preview, the dialog manager, the characters TranslateMessage posts). The
// input goes to the foreground window: tests make their window foreground
// first and pump until it is. Input reaches its window when the system gets
// to it, later on a busy machine: a test waits for what the input does
// (PumpUntil), never for a fixed time.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace testsupport {

// How long a test waits for an effect before it reports that none came: far
// longer than the busiest machine takes, short of the suite's time-out.
inline constexpr DWORD kEffectWaitMs = 10000;

// Runs the program's own pump (key preview, dialog keys, the quit message
// left for the loop that owns it) a few rounds with short pauses: what was
// posted, painted or timed just now has run. Not for input: wait for what
// it does with PumpUntil.
void Pump();
// Runs the program's pump until done() holds or ms have passed; true when
// it held. A round with nothing to do waits for the next message.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = kEffectWaitMs);

// Brings the window's top-level window to the front, activates it and pumps
// (with pump) until the system reports it foreground and active; false when
// it never became so.
bool MakeForeground(HWND window, const std::function<void()>& pump);
// Makes the top-level window the active, foreground one, with the focus on
// focus (or on nothing, given nullptr), and pumps until the system agrees.
bool BringToFront(HWND window, HWND focus);

// Presses the keys in order and releases them in reverse: one key, or a
// chord such as {VK_MENU, VK_DOWN}.
void PressKeys(std::initializer_list<WORD> keys);
// Presses and releases each key in turn, all in one burst. Shifted keys: give
// VK_SHIFT in modifiers, held down around all of them.
void TypeKeys(std::initializer_list<WORD> keys, std::initializer_list<WORD> modifiers = {});
// Holds a key down as auto-repeat does, repeats key-downs in one burst,
// then releases it.
void HoldKey(WORD key, int repeats);
// Types printable text, with Shift where the keyboard layout needs it.
void TypeText(const std::string& text);

// A left click at a point of the screen.
void ClickAt(POINT screen);
// A left click at a point of a window's client area.
void ClickClient(HWND window, int x, int y);
inline void ClickAt(HWND window, POINT client) { ClickClient(window, client.x, client.y); }
// A click in the middle of the window.
void ClickCenter(HWND window);
// A left click at a point of the screen made by the X server itself (through
// the xdotool program), where Wine's own input never goes: a window manager
// sees it as it sees the user's, on its title bars too. The click comes a
// moment later: wait for what it does. False when that program cannot run.
bool ClickOnDisplay(POINT screen);

}  // namespace testsupport
