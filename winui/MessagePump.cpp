#include "winui/MessagePump.h"

namespace winui {
namespace {
HWND g_mainWindow = nullptr;
MessagePump::KeyPreview g_preview;
bool g_closing = false;
}  // namespace

void MessagePump::SetKeyPreview(HWND mainWindow, KeyPreview preview) {
    g_mainWindow = mainWindow;
    g_preview = std::move(preview);
}

bool MessagePump::Closing() { return g_closing; }
void MessagePump::SetClosing() { g_closing = true; }

bool MessagePump::Dispatch(MSG& msg) {
    if (msg.message == WM_KEYDOWN && g_preview && g_mainWindow &&
        (msg.hwnd == g_mainWindow || IsChild(g_mainWindow, msg.hwnd))) {
        bool consumed = false;
        try {
            consumed = g_preview(msg.wParam);
        } catch (...) {
            consumed = false;
        }
        if (consumed) return true;
    }
    HWND dialog = GetAncestor(msg.hwnd, GA_ROOT);
    if (dialog && dialog != g_mainWindow && IsDialogMessageA(dialog, &msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

PumpResult MessagePump::ProcessMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            g_closing = true;
            // Leave the quit for the main loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return PumpResult::Closing;
        }
        Dispatch(msg);
    }
    return g_closing ? PumpResult::Closing : PumpResult::Continue;
}

PumpResult MessagePump::WaitUntil(const std::function<bool()>& done) {
    while (!done()) {
        if (ProcessMessages() == PumpResult::Closing) return PumpResult::Closing;
        if (done()) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return PumpResult::Continue;
}

int MessagePump::Run() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
    g_closing = true;
    return static_cast<int>(msg.wParam);
}

}  // namespace winui
