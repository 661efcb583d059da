/*
 * Holds the error sink shared through the loop state and the report routine that every guard calls
 * with a caught error.
 */
#include "winui/Guard.h"

#include <windows.h>

#include <string>

#include "winui/LoopState.h"

namespace winui {

void SetErrorSink(ErrorSink sink) { LoopState().errorSink = std::move(sink); }

// The try covers building the line and a sink that throws, so nothing escapes this noexcept
// function.
void ReportCallbackError(const char* where, const char* what) noexcept {
    try {
        const ErrorSink& sink = LoopState().errorSink;
        if (sink) {
            sink(where, what);
            return;
        }
        const std::string line = std::string(where) + ": " + what + "\n";
        OutputDebugStringA(line.c_str());
    } catch (...) {
        // Nothing left to report to.
    }
}

}  // namespace winui
