#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/FakeHelp.h"
#include "winui/Prompt.h"

namespace {

// What the message box showed, seen from a thread timer that runs inside its
// modal loop; the timer then answers with the button in `press`.
struct BoxProbe {
    bool found = false;
    bool abortShown = false;
    bool retryShown = false;
    bool ignoreShown = false;
    bool helpShown = false;
    HWND owner = nullptr;
    HWND other = nullptr;  // a window the box must keep still
    bool otherEnabled = false;
    int press = IDIGNORE;
};
BoxProbe g_probe;

BOOL CALLBACK FindBox(HWND hwnd, LPARAM) {
    char className[16] = {};
    GetClassNameA(hwnd, className, sizeof(className));
    if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
    auto shown = [&](int id) {
        HWND button = GetDlgItem(hwnd, id);
        return button && IsWindowVisible(button);
    };
    g_probe.found = true;
    g_probe.abortShown = shown(IDABORT);
    g_probe.retryShown = shown(IDRETRY);
    g_probe.ignoreShown = shown(IDIGNORE);
    g_probe.helpShown = shown(IDHELP);
    g_probe.owner = GetWindow(hwnd, GW_OWNER);
    g_probe.otherEnabled = g_probe.other && IsWindowEnabled(g_probe.other);
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(g_probe.press, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hwnd, g_probe.press)));
    return FALSE;
}

void CALLBACK ProbeTimer(HWND, UINT, UINT_PTR id, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, 0);
    if (g_probe.found) KillTimer(nullptr, id);
}

TEST(Win32Prompt, AbortIgnoreShowsExactlyThoseTwoButtons) {
    winui::Win32Prompt prompt;
    const struct {
        int press;
        orvalink::PromptAnswer answer;
    } cases[] = {{IDIGNORE, orvalink::PromptAnswer::Ignore}, {IDABORT, orvalink::PromptAnswer::Abort}};
    for (const auto& c : cases) {
        g_probe = BoxProbe{};
        g_probe.press = c.press;
        SetTimer(nullptr, 0, 20, &ProbeTimer);
        EXPECT_EQ(prompt.Show(orvalink::PromptKind::Error, orvalink::PromptButtons::AbortIgnore,
                              "Error in line 12"),
                  c.answer);
        EXPECT_TRUE(g_probe.found);
        EXPECT_TRUE(g_probe.abortShown);
        EXPECT_FALSE(g_probe.retryShown);
        EXPECT_TRUE(g_probe.ignoreShown);
    }
}

// A question with help shows the Help button once the program has its help;
// before that, and for a plain question, there is none.
TEST(Win32Prompt, HelpButtonOnlyWithHelp) {
    winui::Win32Prompt prompt;
    testsupport::FakeHelp help;
    struct Case {
        orvalink::IHelp* help;
        bool withHelp;
        bool shown;
    };
    for (const Case& c : {Case{nullptr, true, false}, Case{&help, true, true}, Case{&help, false, false}}) {
        winui::Win32Prompt::SetHelp(c.help);
        g_probe = BoxProbe{};
        g_probe.press = IDNO;
        SetTimer(nullptr, 0, 20, &ProbeTimer);
        const auto answer = c.withHelp ? prompt.ShowWithHelp(orvalink::PromptKind::Confirmation,
                                                             orvalink::PromptButtons::YesNo, "Reload it?", 8)
                                       : prompt.Show(orvalink::PromptKind::Confirmation,
                                                     orvalink::PromptButtons::YesNo, "Reload it?");
        EXPECT_EQ(answer, orvalink::PromptAnswer::No);
        EXPECT_TRUE(g_probe.found);
        EXPECT_EQ(g_probe.helpShown, c.shown) << (c.help != nullptr) << c.withHelp;
    }
    winui::Win32Prompt::SetHelp(nullptr);
}

// A box belongs to the window the user works in, so it stays above it:
// the active window, never a hidden one; the program's other windows stay
// still while it shows, and come back after. With no window shown it
// stands alone.
TEST(Win32Prompt, ABoxIsOwnedByTheWindowInFrontAndKeepsTheOthersStill) {
    auto make = [](const char* caption, bool shown) {
        HWND w = CreateWindowExA(0, "STATIC", caption, WS_OVERLAPPEDWINDOW | (shown ? WS_VISIBLE : 0), 10, 10, 300,
                                 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(w, nullptr);
        return w;
    };
    HWND hidden = make("hidden", false);
    HWND main = make("main", true);
    HWND other = make("other", true);
    struct Case {
        HWND active;
        HWND given;
        HWND owner;
        HWND still;
    };
    for (const Case& c : {Case{main, hidden, main, other}, Case{other, hidden, other, main}, Case{nullptr, main, main, other}}) {
        if (c.active) SetActiveWindow(c.active);
        else SetActiveWindow(hidden);
        winui::Win32Prompt prompt(c.given);
        g_probe = BoxProbe{};
        g_probe.press = IDOK;
        g_probe.other = c.still;
        SetTimer(nullptr, 0, 20, &ProbeTimer);
        prompt.Show(orvalink::PromptKind::Information, orvalink::PromptButtons::Ok, "Data downloading aborted");
        ASSERT_TRUE(g_probe.found);
        EXPECT_EQ(g_probe.owner, c.owner);
        EXPECT_FALSE(g_probe.otherEnabled) << "a window beside the box took input";
        EXPECT_TRUE(IsWindowEnabled(c.still));
        EXPECT_TRUE(IsWindowEnabled(c.owner));
    }
    // Nothing of ours shown: no owner at all, rather than a window no one sees.
    ShowWindow(main, SW_HIDE);
    ShowWindow(other, SW_HIDE);
    winui::Win32Prompt prompt(hidden);
    g_probe = BoxProbe{};
    g_probe.press = IDOK;
    SetTimer(nullptr, 0, 20, &ProbeTimer);
    prompt.Show(orvalink::PromptKind::Warning, orvalink::PromptButtons::Ok, "Fir.dat file not found");
    ASSERT_TRUE(g_probe.found);
    EXPECT_TRUE(g_probe.owner == nullptr || IsWindowVisible(g_probe.owner));
    EXPECT_NE(g_probe.owner, hidden);
    for (HWND w : {hidden, main, other}) DestroyWindow(w);
}

}  // namespace
