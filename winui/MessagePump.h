// The one nested message pump used by every synchronous wait. It dispatches
// pending messages, applies the main window's key preview (Esc aborts the
// current activity) and tells the caller when the program is closing.
#pragma once

#include <windows.h>

#include <functional>

namespace winui {

enum class PumpResult { Continue, Closing };

class MessagePump {
public:
    // Key preview of the main window: called for every WM_KEYDOWN before it is
    // dispatched, and for every WM_SYSKEYDOWN without Alt (F10 and its
    // combinations, any key while nothing has the focus); returns true when
    // the key was consumed.
    using KeyPreview = std::function<bool(WPARAM key)>;
    static void SetKeyPreview(HWND mainWindow, KeyPreview preview);
    // Esc pressed in any window of the thread, wherever the focus is (none
    // included), goes here before anything else sees it; the hook returns
    // true when it aborted something, and the key is then used up. With
    // nothing to abort the key goes on as usual (a dialog's Cancel, the key
    // preview). None: no such call.
    static void SetAbortKey(std::function<bool()> abort);
    // Called for every message the pumps take, before anything else sees
    // it; none: no such call.
    static void SetBeforeDispatch(std::function<void(const MSG& msg)> hook);
    // Sent to a window other than the main one for each key pressed in it,
    // before the dialog manager sees the key (lParam: the MSG), as property
    // sheets are asked first; a nonzero answer means the window used it.
    static UINT DialogKeyMessage();

    // Dispatches the pending messages and returns: when the queue is empty,
    // or after a short slice of time when messages keep coming (a socket
    // receiving at full speed), so the caller gets to look at its state.
    // Keys and clicks go before posted messages, and a slice that ends with
    // messages still waiting lets paints and timers run too: Esc, the abort
    // button, the close box and the window itself stay live however fast
    // the data come. The characters of a key run right after it, so keys
    // typed ahead arrive in the order typed.
    static PumpResult ProcessMessages();
    // Pumps (sleeping in between) until done() is true or the program closes.
    static PumpResult WaitUntil(const std::function<bool()>& done);
    // The main loop: runs until WM_QUIT, returns its exit code.
    static int Run();

    static bool Closing();
    static void SetClosing();

    // Input, or a close request, waits in the thread's queue: a close, the
    // close box's command (what the window manager's close becomes) and
    // menu commands (File > Exit, the tray's Exit) come posted. A pending
    // quit counts as well.
    static bool UrgentWaiting();
    static bool InputWaiting();
    // A close, a command or a quit: the urgent messages that come posted.
    static bool CloseWaiting();

private:
    static bool Dispatch(MSG& msg);
    // Dispatches the characters TranslateMessage posted for a key just handled.
    static void DispatchCharactersOf(const MSG& key);
    // Takes the next message, input first; false when none waits.
    static bool NextMessage(MSG& msg);
    // Paints and timers, which the system hands out only when nothing else
    // waits; timers only while no close or command waits, and one only
    // while input waits.
    static void DispatchPaintsAndTimers();
};

}  // namespace winui
