// The subclass chain: procedures run last installed first, each passing on
// to the next and the last to the window's own; they see the window's own
// character set; taking them out, in any order and even from inside a
// message, leaves the window's procedure as it was; a window that goes
// takes its chain with it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "winui/Subclass.h"

namespace {

std::vector<std::string> seen;

// Records its id and the text of WM_SETTEXT as this procedure receives it.
LRESULT CALLBACK Recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    if (msg == WM_SETTEXT) {
        seen.push_back(std::to_string(id) + ":" + reinterpret_cast<const char*>(lParam));
        // Data 1: the procedure takes itself out while the message runs.
        if (data == 1) winui::RemoveSubclass(hwnd, &Recorder, id);
    }
    return winui::CallNextSubclass(hwnd, msg, wParam, lParam);
}

std::string TextOf(HWND hwnd) {
    char text[64] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

TEST(Subclass, ChainsRunInOrderAndComeOutCleanly) {
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_FALSE(IsWindowUnicode(edit));
    const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);

    seen.clear();
    ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 1, 0));
    ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 2, 0));
    EXPECT_FALSE(IsWindowUnicode(edit));  // the window keeps its character set
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    EXPECT_EQ(seen, (std::vector<std::string>{"2:abc", "1:abc"}));
    EXPECT_EQ(TextOf(edit), "abc");  // the window's own procedure ran last

    // The inner one out first, then the outer one taking itself out while
    // its message runs: the window's procedure is as it was.
    winui::RemoveSubclass(edit, &Recorder, 1);
    ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 2, 1));  // the same pair again: new data only
    seen.clear();
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("de"));
    EXPECT_EQ(seen, std::vector<std::string>{"2:de"});
    EXPECT_EQ(TextOf(edit), "de");
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    seen.clear();
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("f"));
    EXPECT_TRUE(seen.empty());
    winui::RemoveSubclass(edit, &Recorder, 2);  // not installed: no error

    // A window destroyed with its chain in place.
    ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 3, 0));
    DestroyWindow(edit);
    winui::RemoveSubclass(edit, &Recorder, 3);
    EXPECT_FALSE(winui::InstallSubclass(edit, &Recorder, 3, 0));
}

}  // namespace
