// The subclass chain: procedures run last installed first, each passing on
// to the next and the last to the window's own; they see the window's own
// character set; taking them out, in any order and even from inside a
// message, leaves the window's procedure as it was; a window that goes
// takes its chain with it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// A Unicode window: the chain sees its messages as Unicode, whoever sent
// them, and gives the window its own procedure back at the end.
LRESULT CALLBACK WideRecorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (msg == WM_SETTEXT) {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        std::string narrow;
        for (; *text; ++text) narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
        seen.push_back(std::to_string(id) + ":" + narrow);
    }
    return winui::CallNextSubclass(hwnd, msg, wParam, lParam);
}

TEST(Subclass, AUnicodeWindowKeepsItsCharacterSet) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(IsWindowUnicode(edit));
    const LONG_PTR original = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    seen.clear();
    ASSERT_TRUE(winui::InstallSubclass(edit, &WideRecorder, 1, 0));
    EXPECT_TRUE(IsWindowUnicode(edit));
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\u00e9t\u00e9"));
    EXPECT_EQ(seen, (std::vector<std::string>{"1:abc", "1:?t?"}));
    wchar_t text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::wstring(text), L"\u00e9t\u00e9");
    winui::RemoveSubclass(edit, &WideRecorder, 1);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
    DestroyWindow(edit);
}

// The common controls subclass a control for its tool tip (TTF_SUBCLASS)
// after ours: taking ours out leaves theirs working and the window whole,
// and once theirs goes too the window has its own procedure back.
TEST(Subclass, TheCommonControlsSubclassAboveOurs) {
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 100, 20, parent, nullptr, nullptr, nullptr);
    HWND tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent && edit && tooltip);
    const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    seen.clear();
    ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 1, 0));
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(edit);
    tool.lpszText = const_cast<char*>("hint");
    ASSERT_TRUE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    const LONG_PTR theirs = GetWindowLongPtrA(edit, GWLP_WNDPROC);

    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    EXPECT_EQ(seen, std::vector<std::string>{"1:abc"});
    EXPECT_EQ(TextOf(edit), "abc");

    // Ours out first: theirs stays in front, the window keeps working.
    winui::RemoveSubclass(edit, &Recorder, 1);
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), theirs);
    seen.clear();
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("de"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(TextOf(edit), "de");
    // Their tool goes (they may keep their procedure in front), then ours
    // comes back under theirs: the window's messages reach it again.
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 2, 0));
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("f"));
    EXPECT_EQ(seen, std::vector<std::string>{"2:f"});
    EXPECT_EQ(TextOf(edit), "f");
    winui::RemoveSubclass(edit, &Recorder, 2);
    // Windows' common controls leave the front with their last tool, and the
    // window then has its own procedure back; Wine's stay in front for good,
    // so here only theirs or the window's own may be there, never ours. A
    // procedure above ours that does leave: AProcedureAboveOursThatLeaves.
    const LONG_PTR now = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    EXPECT_TRUE(now == original || now == theirs);
    seen.clear();
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("f2"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(TextOf(edit), "f2");

    // Ours again, their tool again above it, and the window destroyed with both in.
    seen.clear();
    ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 3, 0));
    ASSERT_TRUE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("g"));
    EXPECT_EQ(seen, std::vector<std::string>{"3:g"});
    DestroyWindow(edit);
    EXPECT_FALSE(winui::InstallSubclass(edit, &Recorder, 2, 0));
    DestroyWindow(parent);
}

// A procedure set above ours the old way, with SetWindowLongPtr, that
// passes every message on to the one it replaced.
WNDPROC below = nullptr;
LRESULT CALLBACK Above(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETTEXT) seen.push_back(std::string("above:") + reinterpret_cast<const char*>(lParam));
    return CallWindowProcA(below, hwnd, msg, wParam, lParam);
}

// Ours taken out while another procedure is in front of it: the window keeps
// working through theirs, and once theirs leaves (putting back what it
// replaced) the window has its own procedure again.
TEST(Subclass, AProcedureAboveOursThatLeaves) {
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    seen.clear();
    ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 1, 0));
    below = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Above)));
    winui::RemoveSubclass(edit, &Recorder, 1);
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Above));
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a"));
    EXPECT_EQ(seen, std::vector<std::string>{"above:a"});
    EXPECT_EQ(TextOf(edit), "a");

    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(below));
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("b"));
    EXPECT_EQ(TextOf(edit), "b");
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    DestroyWindow(edit);
}

// Destroys its window while handling WM_SETTEXT, before passing it on (data
// 1) or after (data 2).
LRESULT CALLBACK Destroyer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    if (msg == WM_SETTEXT && data == 1) DestroyWindow(hwnd);
    const LRESULT result = winui::CallNextSubclass(hwnd, msg, wParam, lParam);
    if (msg == WM_SETTEXT && data == 2) DestroyWindow(hwnd);
    if (msg == WM_NCDESTROY) seen.push_back(std::to_string(id) + ":gone");
    return result;
}

TEST(Subclass, AWindowDestroyedInsideItsOwnMessage) {
    for (DWORD_PTR when : {1, 2}) {
        HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(edit, nullptr);
        seen.clear();
        ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 1, 0));
        ASSERT_TRUE(winui::InstallSubclass(edit, &Destroyer, 2, when));
        ASSERT_TRUE(winui::InstallSubclass(edit, &Recorder, 3, 0));
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
        EXPECT_FALSE(IsWindow(edit));
        // Every procedure still in the chain saw the window go.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), "3:x");
        EXPECT_NE(std::find(seen.begin(), seen.end(), "2:gone"), seen.end()) << when;
        // The chain went with the window; its removal now is no error.
        winui::RemoveSubclass(edit, &Recorder, 1);
        EXPECT_FALSE(winui::InstallSubclass(edit, &Recorder, 1, 0));
    }
}

}  // namespace
