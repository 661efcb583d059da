#include "winui/MessagePump.h"

#include "winui/Guard.h"
#include "winui/LoopState.h"

namespace winui {

void MessagePump::SetKeyPreview(HWND mainWindow, KeyPreview preview) {
    LoopState().keyPreviewWindow = mainWindow;
    LoopState().keyPreview = std::move(preview);
}

void MessagePump::SetAbortKey(std::function<bool()> abort) { LoopState().abortKey = std::move(abort); }

void MessagePump::SetBeforeDispatch(std::function<void(const MSG& msg)> hook) {
    LoopState().beforeDispatch = std::move(hook);
}

UINT MessagePump::DialogKeyMessage() {
    static const UINT message = RegisterWindowMessageA("OrvalinkDialogKey");
    return message;
}

bool MessagePump::Closing() { return LoopState().closing; }
void MessagePump::SetClosing() { LoopState().closing = true; }

bool MessagePump::UrgentWaiting() { return InputWaiting() || CloseWaiting(); }

bool MessagePump::InputWaiting() { return (HIWORD(GetQueueStatus(QS_INPUT)) & QS_INPUT) != 0; }

bool MessagePump::CloseWaiting() {
    if (!(HIWORD(GetQueueStatus(QS_ALLPOSTMESSAGE)) & QS_ALLPOSTMESSAGE)) return false;
    // A quit comes out of such a peek too, whatever the filter.
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_NOREMOVE | PM_NOYIELD) ||
           PeekMessageA(&msg, nullptr, WM_COMMAND, WM_SYSCOMMAND, PM_NOREMOVE | PM_NOYIELD);
}

namespace {

// Whether the key goes to a combo box (or its edit field) whose list is open.
bool ToOpenDropDown(HWND target) {
    for (HWND window = target; window; window = GetParent(window)) {
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpiA(name, "ComboBox") == 0) return SendMessageA(window, CB_GETDROPPEDSTATE, 0, 0) != 0;
        if (window != target) break;  // the edit field's parent only
    }
    return false;
}

// A peek with a filter still hands out WM_QUIT, whatever the filter: it is
// put back for the loop that owns it, and the peek found nothing.
bool PeekFiltered(MSG& msg, UINT first, UINT last, UINT flags) {
    if (!PeekMessageA(&msg, nullptr, first, last, flags)) return false;
    if (msg.message != WM_QUIT) return true;
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
}

// A key pressed, as the focused window gets it, or as the active window
// gets it when nothing has the focus, and F10 with its combinations (system
// keys then); keys with Alt are the system's. The main window's preview sees
// these.
bool IsPreviewedKey(const MSG& msg) {
    return msg.message == WM_KEYDOWN || (msg.message == WM_SYSKEYDOWN && (msg.lParam & (1L << 29)) == 0);
}

// Esc pressed; Alt+Esc is the system's.
bool IsEscape(const MSG& msg) { return msg.wParam == VK_ESCAPE && IsPreviewedKey(msg); }

}  // namespace

bool MessagePump::Dispatch(MSG& msg) {
    MessageLoopState& state = LoopState();
    if (state.beforeDispatch) {
        // A copy: the hook may take itself away.
        const auto hook = state.beforeDispatch;
        Guarded("before dispatch", [&] { hook(msg); });
    }
    if (IsEscape(msg) && state.abortKey && !ToOpenDropDown(msg.hwnd)) {
        const auto abort = state.abortKey;
        bool aborted = false;
        Guarded("abort key", [&] { aborted = abort(); });
        if (aborted) return true;
    }
    HWND main = state.keyPreviewWindow;
    if (IsPreviewedKey(msg) && state.keyPreview && main && (msg.hwnd == main || IsChild(main, msg.hwnd))) {
        bool consumed = false;
        const bool enter = msg.wParam == VK_RETURN;
        if ((enter || msg.wParam == VK_ESCAPE) && ToOpenDropDown(msg.hwnd)) {
            // Enter and Esc close an open list first; Enter then also
            // stands for the entry it chose, Esc for nothing more.
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (enter) Guarded("key preview", [&] { state.keyPreview(msg.wParam); });
            return true;
        }
        Guarded("key preview", [&] { consumed = state.keyPreview(msg.wParam); });
        if (consumed) return true;
    }
    HWND dialog = GetAncestor(msg.hwnd, GA_ROOT);
    if (dialog && dialog != main) {
        if (msg.message == WM_KEYDOWN &&
            SendMessageA(dialog, DialogKeyMessage(), 0, reinterpret_cast<LPARAM>(&msg)) != 0)
            return true;
        if (IsDialogMessageA(dialog, &msg)) return true;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

namespace {

// Longest time one ProcessMessages spends before it returns to its caller.
constexpr DWORD kSliceMs = 50;
// Most paints and timers handed out after a slice (a window that does not
// validate its paint would otherwise come back for ever).
constexpr int kMostPaintsAndTimers = 32;

}  // namespace

bool MessagePump::NextMessage(MSG& msg) {
    return PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT) ||
           PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
}

void MessagePump::DispatchCharactersOf(const MSG& key) {
    if (key.message != WM_KEYDOWN && key.message != WM_SYSKEYDOWN) return;
    // A key gives a character or two (a dead key and the next); the cap only
    // guards against a handler that posts characters of its own for ever.
    constexpr int kMostCharacters = 8;
    MSG msg;
    for (int i = 0; i < kMostCharacters; ++i) {
        if (!PeekFiltered(msg, WM_CHAR, WM_DEADCHAR, PM_REMOVE) &&
            !PeekFiltered(msg, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE))
            return;
        Dispatch(msg);
    }
}

void MessagePump::DispatchPaintsAndTimers() {
    MSG msg;
    for (int i = 0; i < kMostPaintsAndTimers && PeekFiltered(msg, 0, 0, PM_REMOVE | PM_QS_PAINT); ++i)
        Dispatch(msg);
    // A timer comes due again while its handler runs (socket messages set
    // aside are handed out from one): a close or a key waiting behind a
    // backlog of posted messages would wait for every tick of the round.
    // A close or a command waits for no tick; input lets one through per
    // slice, or a held key that comes faster than it is handled would stop
    // every timer (and the transfers they hand on) for as long as it is held.
    for (int i = 0; i < kMostPaintsAndTimers && !CloseWaiting() && (i == 0 || !InputWaiting()) &&
                    PeekFiltered(msg, WM_TIMER, WM_TIMER, PM_REMOVE);
         ++i)
        Dispatch(msg);
}

PumpResult MessagePump::ProcessMessages() {
    const DWORD start = GetTickCount();
    MSG msg;
    while (NextMessage(msg)) {
        if (msg.message == WM_QUIT) {
            LoopState().closing = true;
            // Leave the quit for the main loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return PumpResult::Closing;
        }
        Dispatch(msg);
        DispatchCharactersOf(msg);
        if (GetTickCount() - start >= kSliceMs) {
            DispatchPaintsAndTimers();
            break;
        }
    }
    return LoopState().closing ? PumpResult::Closing : PumpResult::Continue;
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
    LoopState().closing = true;
    return static_cast<int>(msg.wParam);
}

}  // namespace winui
