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

}  // namespace
