// The map's decoded-report pop-up: its caption and lines, its place beside
// the clicked point, and any key closing it.
#include <windows.h>

#include <gtest/gtest.h>

#include "weather/win32/DecMetarUnit.h"

namespace orvalink {
namespace {

struct Seen {
    std::string caption;
    RECT frame{};
} seen;

void CALLBACK LookAndPressAKey(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND popup = FindWindowA("#32770", "  Decoded METAR for LFPO");
    if (!popup) return;
    char caption[128] = {};
    GetWindowTextA(popup, caption, sizeof caption);
    seen.caption = caption;
    GetWindowRect(popup, &seen.frame);
    PostMessageA(popup, WM_KEYDOWN, 'X', 0);
}

TEST(TDecMetarF, ShowsTheLinesLeftAndAboveTheClickAndAnyKeyClosesIt) {
    TDecMetarF popup("LFPO", {"Wind: 270 degrees at 15 knots", "Visibility: 10 km or more"}, 600, 500, true, true);
    EXPECT_EQ(popup.LabelText(), "  Wind: 270 degrees at 15 knots  \r  Visibility: 10 km or more  \r");
    SetTimer(nullptr, 0, 100, &LookAndPressAKey);
    EXPECT_EQ(popup.RunModal(nullptr), IDOK);
    EXPECT_EQ(seen.caption, "  Decoded METAR for LFPO");
    // Opening to the left and upwards: it ends 5 pixels left of the point
    // and its bottom is at the point.
    EXPECT_EQ(seen.frame.right, 595);
    EXPECT_EQ(seen.frame.bottom, 500);
    EXPECT_GT(seen.frame.right - seen.frame.left, 150);
}

}  // namespace
}  // namespace orvalink
