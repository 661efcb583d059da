// The input box: it shows the prompt with the value pre-filled; OK gives the
// typed answer, Cancel keeps the value.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "winui/InputQuery.h"

namespace {

// What the timer finds in the box and does to it.
struct BoxScript {
    std::string typed;  // typed over the value before pressing
    int press = IDOK;
    bool found = false;
    std::string prefilled;
    HWND owner = nullptr;          // the box's owner
    bool ownerEnabled = true;      // whether it took input meanwhile
};
BoxScript g_script;

BOOL CALLBACK FindBox(HWND window, LPARAM) {
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof(caption));
    if (std::string(caption) != "New Location" || !IsWindowVisible(window)) return TRUE;
    HWND edit = FindWindowExA(window, nullptr, "Edit", nullptr);
    char text[64] = {};
    if (edit) GetWindowTextA(edit, text, sizeof(text));
    g_script.prefilled = text;
    g_script.owner = GetWindow(window, GW_OWNER);
    if (g_script.owner) g_script.ownerEnabled = IsWindowEnabled(g_script.owner) != FALSE;
    if (edit && !g_script.typed.empty()) SetWindowTextA(edit, g_script.typed.c_str());
    PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(g_script.press), 0);
    g_script.found = true;
    return FALSE;
}

void CALLBACK ProbeTimer(HWND, UINT, UINT_PTR id, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, 0);
    if (g_script.found) KillTimer(nullptr, id);
}

TEST(Win32InputQuery, OkTakesTheAnswerCancelKeepsTheValue) {
    winui::Win32InputQuery input;
    const struct {
        const char* typed;
        int press;
        bool answered;
        const char* value;
    } cases[] = {{"LGAV", IDOK, true, "LGAV"}, {"LGAV", IDCANCEL, false, "EGLL"}, {"", IDOK, true, "EGLL"}};
    for (const auto& c : cases) {
        g_script = BoxScript{c.typed, c.press, false, {}};
        SetTimer(nullptr, 0, 20, &ProbeTimer);
        std::string value = "EGLL";
        EXPECT_EQ(input.Ask("New Location", "Enter airport ICAO code: ", value), c.answered) << c.typed;
        EXPECT_TRUE(g_script.found);
        EXPECT_EQ(g_script.prefilled, "EGLL");
        EXPECT_EQ(value, c.value);
    }
}

// Asked from a modeless window that has the focus, the box is modal over that
// window: a second click on what asked cannot open a second box.
TEST(Win32InputQuery, BoxIsModalOverTheActiveWindow) {
    HWND main = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    HWND tool = CreateWindowExA(0, "STATIC", "tool", WS_POPUP | WS_CAPTION, 50, 50, 200, 100, main, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ShowWindow(main, SW_SHOW);
    ShowWindow(tool, SW_SHOW);
    SetActiveWindow(tool);
    ASSERT_EQ(GetActiveWindow(), tool);
    winui::Win32InputQuery input(main);
    g_script = BoxScript{"", IDCANCEL, false, {}};
    SetTimer(nullptr, 0, 20, &ProbeTimer);
    std::string value = "EGLL";
    EXPECT_FALSE(input.Ask("New Location", "Enter airport ICAO code: ", value));
    EXPECT_TRUE(g_script.found);
    EXPECT_EQ(g_script.owner, tool);
    EXPECT_FALSE(g_script.ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(tool));
    DestroyWindow(tool);
    DestroyWindow(main);
}

}  // namespace
