// Every test of the window suite starts with the message loop as a fresh
// program finds it. A case that ends while its window is still closing (a
// quit posted late, the loop's closing flag set by a pump that saw it) or
// with keys of its real input still queued would otherwise hand them to the
// next case, whose first load then reads as aborted.
#include <windows.h>

#include <gtest/gtest.h>

#include "winui/LoopState.h"

namespace {

class FreshLoopEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        while (PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        }
        winui::LoopState().closing = false;
    }
};

// Registered before the test main runs the cases.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLoopEachTest);
    return true;
}();

}  // namespace
