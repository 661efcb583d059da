// The one guard around every entry from the system into our code: window,
// dialog and hook procedures, timer ticks, the pump's key preview, the
// socket window, window creation and WinMain. The i686 toolchain unwinds
// with DWARF-2 tables, which cannot pass through user32's frames, so no
// exception may leave such an entry; the guard catches it and hands its text
// to the one error sink instead.
#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace winui {

// Receives every error caught by a guard: where it was caught and what it
// said. The default writes both to the debugger output.
using ErrorSink = std::function<void(const char* where, const char* what)>;
void SetErrorSink(ErrorSink sink);  // an empty sink restores the default
void ReportCallbackError(const char* where, const char* what) noexcept;

// Runs body; true when it returned normally. When it threw, onError gets
// the error's text (it must not throw itself) and the result is false.
template <class Body, class OnError>
bool GuardedWith(Body&& body, OnError&& onError) noexcept {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        onError(e.what());
    } catch (...) {
        onError("unknown error");
    }
    return false;
}

// The same with the error going to the sink, tagged with where it was caught.
template <class Body>
bool Guarded(const char* where, Body&& body) noexcept {
    return GuardedWith(std::forward<Body>(body), [where](const char* what) { ReportCallbackError(where, what); });
}

}  // namespace winui
