#include "winui/Prompt.h"

#include "winui/Guard.h"

#include <optional>
#include <vector>

namespace winui {
namespace {
std::string& TitleStore() {
    static std::string title;
    return title;
}

// There is no stock Abort/Ignore box: the Abort/Retry/Ignore one is shown
// with its Retry button hidden and the other two closed up around the centre.
HHOOK g_twoButtonHook = nullptr;

LRESULT CALLBACK HideRetryButton(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        HWND abortButton = GetDlgItem(box, IDABORT);
        HWND retryButton = GetDlgItem(box, IDRETRY);
        HWND ignoreButton = GetDlgItem(box, IDIGNORE);
        if (abortButton && retryButton && ignoreButton) {
            RECT abortRect{}, retryRect{};
            GetWindowRect(abortButton, &abortRect);
            GetWindowRect(retryButton, &retryRect);
            MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&abortRect), 2);
            MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&retryRect), 2);
            const int half = (retryRect.left - abortRect.left) / 2;
            ShowWindow(retryButton, SW_HIDE);
            EnableWindow(retryButton, FALSE);
            SetWindowPos(abortButton, nullptr, abortRect.left + half, abortRect.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(ignoreButton, nullptr, retryRect.left + half, retryRect.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UnhookWindowsHookEx(g_twoButtonHook);
            g_twoButtonHook = nullptr;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The front-most shown window of the program that is not a tool window
// (the splash, a pop-up); EnumWindows goes from the top of the z-order.
BOOL CALLBACK FindFrontWindow(HWND hwnd, LPARAM param) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(hwnd) || IsIconic(hwnd)) return TRUE;
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return TRUE;
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
}

bool Shown(HWND hwnd) { return hwnd && IsWindow(hwnd) && IsWindowVisible(hwnd) && !IsIconic(hwnd); }

// A box is owned by the window the user works in, so it stays above it: the
// program's active window, else the owner given, else its front-most shown
// window. Without an owner a box can fall behind the main window, or behind
// a window that stays on top, and the program looks hung. Only while the
// program shows no window at all does a box stand alone.
HWND BoxOwner(HWND given) {
    if (HWND active = GetActiveWindow(); Shown(active)) return active;
    if (Shown(given)) return GetAncestor(given, GA_ROOT);
    HWND front = nullptr;
    EnumWindows(&FindFrontWindow, reinterpret_cast<LPARAM>(&front));
    return front;
}

// The box keeps every window of the program still while it shows, as a
// task-modal box without owner does; with an owner the system disables only
// that one.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
        EnumThreadWindows(GetCurrentThreadId(), &Disable, reinterpret_cast<LPARAM>(this));
    }
    ~OtherWindowsDisabled() {
        for (HWND hwnd : disabled_)
            if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK Disable(HWND hwnd, LPARAM param) {
        auto* self = reinterpret_cast<OtherWindowsDisabled*>(param);
        if (hwnd != self->owner_ && IsWindowEnabled(hwnd)) {
            EnableWindow(hwnd, FALSE);
            self->disabled_.push_back(hwnd);
        }
        return TRUE;
    }
    HWND owner_;
    std::vector<HWND> disabled_;
};

orvalink::IHelp*& HelpStore() {
    static orvalink::IHelp* help = nullptr;
    return help;
}

// The Help button of a box: the topic the box was shown with.
void CALLBACK OpenBoxHelp(LPHELPINFO info) {
    Guarded("message box help", [&] {
        if (info && HelpStore()) HelpStore()->ShowContext(static_cast<orvalink::HelpContext>(info->dwContextId));
    });
}
}  // namespace

void Win32Prompt::SetHelp(orvalink::IHelp* help) { HelpStore() = help; }

void SetApplicationTitle(const std::string& title) { TitleStore() = title; }
const std::string& ApplicationTitle() { return TitleStore(); }

orvalink::PromptAnswer Win32Prompt::Show(orvalink::PromptKind kind,
                                         orvalink::PromptButtons buttons,
                                         const std::string& text) {
    return Ask(kind, buttons, text, 0);
}

orvalink::PromptAnswer Win32Prompt::ShowWithHelp(orvalink::PromptKind kind, orvalink::PromptButtons buttons,
                                                 const std::string& text, int helpContext) {
    return Ask(kind, buttons, text, HelpStore() ? helpContext : 0);
}

orvalink::PromptAnswer Win32Prompt::Ask(orvalink::PromptKind kind, orvalink::PromptButtons buttons,
                                        const std::string& text, int helpContext) {
    using orvalink::PromptAnswer;
    using orvalink::PromptButtons;
    using orvalink::PromptKind;
    UINT flags = MB_TASKMODAL;
    switch (kind) {
        case PromptKind::Warning: flags |= MB_ICONWARNING; break;
        case PromptKind::Error: flags |= MB_ICONERROR; break;
        case PromptKind::Information: flags |= MB_ICONINFORMATION; break;
        case PromptKind::Confirmation: flags |= MB_ICONQUESTION; break;
    }
    switch (buttons) {
        case PromptButtons::Ok: flags |= MB_OK; break;
        case PromptButtons::OkCancel: flags |= MB_OKCANCEL; break;
        case PromptButtons::YesNo: flags |= MB_YESNO; break;
        case PromptButtons::YesNoCancel: flags |= MB_YESNOCANCEL; break;
        case PromptButtons::AbortIgnore: flags |= MB_ABORTRETRYIGNORE; break;
    }
    if (buttons == PromptButtons::AbortIgnore && !g_twoButtonHook)
        g_twoButtonHook = SetWindowsHookExA(WH_CBT, &HideRetryButton, nullptr, GetCurrentThreadId());
    MSGBOXPARAMSA box{};
    box.cbSize = sizeof(box);
    box.hwndOwner = BoxOwner(owner_);
    std::optional<OtherWindowsDisabled> keepStill;
    if (box.hwndOwner) keepStill.emplace(box.hwndOwner);
    box.lpszText = text.c_str();
    box.lpszCaption = ApplicationTitle().c_str();
    box.dwStyle = flags;
    if (helpContext > 0) {
        box.dwStyle |= MB_HELP;
        box.dwContextHelpId = static_cast<DWORD_PTR>(helpContext);
        box.lpfnMsgBoxCallback = &OpenBoxHelp;
    }
    int answer = MessageBoxIndirectA(&box);
    if (g_twoButtonHook) {
        UnhookWindowsHookEx(g_twoButtonHook);
        g_twoButtonHook = nullptr;
    }
    switch (answer) {
        case IDYES: return PromptAnswer::Yes;
        case IDNO: return PromptAnswer::No;
        case IDCANCEL: return PromptAnswer::Cancel;
        case IDABORT: return PromptAnswer::Abort;
        case IDRETRY: return PromptAnswer::Abort;  // hidden; should it ever answer
        case IDIGNORE: return PromptAnswer::Ignore;
        default: return PromptAnswer::Ok;
    }
}

}  // namespace winui
