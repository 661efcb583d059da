#include "tests/support/win32/RealInput.h"

#include <vector>

namespace testsupport {
namespace {

INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, 0));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // The cursor keys and their block come with the extended flag from a keyboard.
    if (key == VK_HOME || key == VK_END || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ||
        key == VK_PRIOR || key == VK_NEXT || key == VK_INSERT || key == VK_DELETE)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}

INPUT Mouse(DWORD flags, POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run 0..65535 over the primary screen.
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

void Send(std::vector<INPUT>& inputs) {
    if (!inputs.empty()) SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    do {
        // Leave the quit message to whoever owns the loop.
        while (PeekMessageA(&msg, nullptr, 0, WM_QUIT - 1, PM_REMOVE) ||
               PeekMessageA(&msg, nullptr, WM_QUIT + 1, 0xFFFFFFFF, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

}  // namespace

bool BringToFront(HWND window, HWND focus) {
    ShowWindow(window, SW_SHOW);
    for (int tries = 0; tries < 100; ++tries) {
        SetForegroundWindow(window);
        SetActiveWindow(window);
        SetFocus(focus);
        PumpFor(10);
        if (GetForegroundWindow() == window && GetActiveWindow() == window && GetFocus() == focus) return true;
    }
    return false;
}

void TypeKeys(std::initializer_list<WORD> keys, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(Key(modifier, false));
    for (WORD key : keys) {
        inputs.push_back(Key(key, false));
        inputs.push_back(Key(key, true));
    }
    for (WORD modifier : modifiers) inputs.push_back(Key(modifier, true));
    Send(inputs);
}

void ClickAt(HWND window, POINT client) {
    POINT screen = client;
    ClientToScreen(window, &screen);
    std::vector<INPUT> inputs{Mouse(MOUSEEVENTF_MOVE, screen), Mouse(MOUSEEVENTF_LEFTDOWN, screen),
                              Mouse(MOUSEEVENTF_LEFTUP, screen)};
    Send(inputs);
}

void ClickCenter(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    ClickAt(window, POINT{client.right / 2, client.bottom / 2});
}

}  // namespace testsupport
