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

}  // namespace
