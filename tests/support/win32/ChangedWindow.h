// The check that a window changed while open looks as the same window opened
// fresh with the new content: open(a), then fill(b), against open(b). Pixels
// of a that no control owns any more, a control half-drawn where a re-layout
// moved it, or a picture drawn over the previous one fail the check.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/win32/WindowPixels.h"

namespace testsupport {

// How to open, change and find one kind of window. What open returns is
// destroyed before the next window is opened.
template <class Window, class Content>
struct ChangedWindowCheck {
    std::function<std::unique_ptr<Window>(const Content&)> open;
    std::function<void(Window&, const Content&)> fill;
    // The window whose pixels are compared (a page of a larger one, say).
    std::function<HWND(Window&)> shown;
    // Runs the queue as the program's loop does.
    std::function<void()> pump;
    // For a window that shows times from the real clock: the moment as it
    // shows it (the minute, say). A step over which it changed cannot be
    // compared and is left out.
    std::function<std::string()> moment;
};

// The minute of the real clock, the moment of a window that shows times.
inline std::string ClockMinute() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    return std::to_string(now.wHour) + ":" + std::to_string(now.wMinute);
}

// Walks the chain of contents: the window opened with the first is filled
// with the second, and what it shows is compared with a window opened fresh
// with the second, which is then filled with the third, and so on (one new
// window a step). ORVALINK_WINDOW_PICTURES=<folder> keeps both pictures of a
// step that differs.
template <class Window, class Content>
void ExpectChangesLookFresh(const std::string& name, const ChangedWindowCheck<Window, Content>& check,
                            const std::vector<std::pair<std::string, Content>>& chain) {
    if (chain.empty()) return;
    // The queue run, then every paint still owed drawn, so a picture is
    // never taken halfway through a repaint the loop has not reached yet.
    const auto settle = [&check](Window& window) {
        check.pump();
        RedrawWindow(check.shown(window), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    std::unique_ptr<Window> window = check.open(chain[0].second);
    for (std::size_t step = 1; step < chain.size(); ++step) {
        const std::string title = name + ", " + chain[step - 1].first + " then " + chain[step].first;
        SCOPED_TRACE(title);
        ASSERT_TRUE(window && IsWindowVisible(check.shown(*window)));
        settle(*window);
        (void)CaptureWindow(check.shown(*window));  // the content before, painted
        const std::string before = check.moment ? check.moment() : std::string();
        check.fill(*window, chain[step].second);
        settle(*window);
        const WindowPicture changed = CaptureWindow(check.shown(*window));
        window.reset();
        check.pump();
        window = check.open(chain[step].second);
        ASSERT_TRUE(window && IsWindowVisible(check.shown(*window)));
        settle(*window);
        const WindowPicture fresh = CaptureWindow(check.shown(*window));
        if (check.moment && check.moment() != before) continue;
        const std::string difference = PictureDifference(changed, fresh);
        EXPECT_EQ(difference, "") << title;
        if (const char* folder = getenv("ORVALINK_WINDOW_PICTURES"); folder && !difference.empty()) {
            std::string file = title;
            for (char& c : file)
                if (!isalnum(static_cast<unsigned char>(c))) c = '_';
            SavePicture(changed, std::string(folder) + "\\" + file + "_changed.bmp");
            SavePicture(fresh, std::string(folder) + "\\" + file + "_fresh.bmp");
        }
    }
    window.reset();
    check.pump();
}

}  // namespace testsupport
