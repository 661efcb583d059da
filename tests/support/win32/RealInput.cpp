/*
 * Puts keystrokes and mouse clicks into the system's input queue through SendInput; each helper
 * builds its whole sequence of INPUT records and sends it in one call. The waiting helpers pump
 * the program's own messages until a window is foreground or a condition holds. KeyInput adds the
 * scan code and the extended flag to a virtual key, and MouseInput turns screen pixels into the
 * absolute 0..65535 scale.
 */
#include "tests/support/win32/RealInput.h"

#include <string>
#include <vector>

#include "winui/MessagePump.h"

namespace testsupport {
namespace {

// The keys of the separate cursor block, not the number pad's.
bool Extended(WORD key) {
    switch (key) {
        case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END:
        case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE: return true;
        default: return false;
    }
}

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, 0));  // MAPVK_VK_TO_VSC
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (Extended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void Send(std::vector<INPUT>& inputs) {
    if (!inputs.empty()) SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT MouseInput(DWORD flags, POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run 0..65535 over the primary screen.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // With a primary screen 1920 pixels wide, x = 960 gives MulDiv(960, 65536, 1920) + 1 = 32769.
    input.mi.dx = MulDiv(screen.x, 65536, width) + 1;
    input.mi.dy = MulDiv(screen.y, 65536, height) + 1;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

}  // namespace

void Pump() {
    for (int i = 0; i < 5; ++i) {
        winui::MessagePump::ProcessMessages();
        Sleep(10);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // DWORD subtraction stays right when the tick count wraps past zero between start and now.
        if (GetTickCount() - start > ms) return false;
        // With the quit message waiting (a main window closed) every wait
        // for a message ends at once: pause instead.
        if (winui::MessagePump::ProcessMessages() == winui::PumpResult::Closing) Sleep(10);
        else MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

bool MakeForeground(HWND window, const std::function<void()>& pump) {
    const HWND top = GetAncestor(window, GA_ROOT);
    // At most 100 rounds of raising, activating, pumping and a 10 ms pause, so at least a second
    // passes before it gives up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (GetForegroundWindow() == top && GetActiveWindow() == top) return true;
        // Without a window manager nothing raises the window for us.
        SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(top);
        SetActiveWindow(top);
        pump();
        Sleep(10);
    }
    return false;
}

bool BringToFront(HWND window, HWND focus) {
    ShowWindow(window, SW_SHOW);
    // All three must hold; with focus nullptr, GetFocus must return null.
    const auto there = [&] {
        return GetForegroundWindow() == window && GetActiveWindow() == window && GetFocus() == focus;
    };
    for (int tries = 0; tries < 100; ++tries) {
        SetForegroundWindow(window);
        SetActiveWindow(window);
        SetFocus(focus);
        // Each try repeats the three requests, then pumps for up to 10 ms; 100 tries come to at
        // least a second.
        if (PumpUntil(there, 10)) return true;
    }
    return false;
}

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, false));
    // Releases walk back from the end: {VK_MENU, VK_DOWN} sends Alt down, Down down, Down up, Alt
    // up.
    for (auto key = keys.end(); key != keys.begin();) inputs.push_back(KeyInput(*--key, true));
    Send(inputs);
}

void TypeKeys(std::initializer_list<WORD> keys, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    // Keys {A, B} with modifiers {VK_SHIFT} send Shift down, A down, A up, B down, B up, Shift up.
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    for (WORD key : keys) {
        inputs.push_back(KeyInput(key, false));
        inputs.push_back(KeyInput(key, true));
    }
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, true));
    Send(inputs);
}

void HoldKey(WORD key, int repeats) {
    std::vector<INPUT> inputs(static_cast<std::size_t>(repeats), KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    Send(inputs);
}

void TypeText(const std::string& text) {
    std::vector<INPUT> inputs;
    for (char c : text) {
        const SHORT scan = VkKeyScanA(c);
        // -1 means the layout has no key for the character; it is left out without notice.
        if (scan == -1) continue;
        const WORD key = LOBYTE(scan);
        // Only the Shift bit of the high byte is used; the Ctrl and Alt bits are ignored.
        const bool shift = (HIBYTE(scan) & 1) != 0;
        if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
        inputs.push_back(KeyInput(key, false));
        inputs.push_back(KeyInput(key, true));
        if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
    }
    Send(inputs);
}

void ClickAt(POINT screen) {
    std::vector<INPUT> inputs{MouseInput(MOUSEEVENTF_MOVE, screen), MouseInput(MOUSEEVENTF_LEFTDOWN, screen),
                              MouseInput(MOUSEEVENTF_LEFTUP, screen)};
    Send(inputs);
}

void ClickClient(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    ClickAt(point);
}

bool ClickOnDisplay(POINT screen) {
    // Wine runs a program of the host given by its path on drive Z:, the
    // host's root, with the session's display.
    const char* program = "Z:\\usr\\bin\\xdotool";
    // With no file at that path, it returns false without trying to run it.
    if (GetFileAttributesA(program) == INVALID_FILE_ATTRIBUTES) return false;
    std::string command = std::string(program) + " mousemove " + std::to_string(screen.x) + " " +
                          std::to_string(screen.y) + " click 1";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Waits up to kEffectWaitMs for xdotool to exit, but returns true either way once the process
    // has started.
    WaitForSingleObject(process.hProcess, kEffectWaitMs);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}

void ClickCenter(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // Integer halves of the client size: a client 201 pixels wide is clicked at x = 100.
    ClickClient(window, client.right / 2, client.bottom / 2);
}

}  // namespace testsupport
