// What the message loop keeps between calls, in one place: the main window's
// key preview, the closing flag, the error sink and the timers with their
// hidden host window. Tests reset it between cases instead of inheriting
// the last case's globals.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "winui/Guard.h"

namespace winui {

class Timer;

struct MessageLoopState {
    HWND keyPreviewWindow = nullptr;
    std::function<bool(WPARAM key)> keyPreview;
    std::function<bool()> abortKey;
    std::function<void(const MSG& msg)> beforeDispatch;
    bool closing = false;
    ErrorSink errorSink;
    std::map<UINT_PTR, Timer*> timers;
    UINT_PTR lastTimerId = 0;
};

MessageLoopState& LoopState();
// Back to the state of a fresh start. Running timers are stopped first.
void ResetLoopState();

}  // namespace winui
