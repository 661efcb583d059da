/*
 * Base class for windows built on a per-name window class. Create registers the class once with
 * StaticWndProc and passes this as the creation parameter. StaticWndProc stores that pointer in
 * GWLP_USERDATA on WM_NCCREATE and reads it back for every later message. Each message goes first
 * to Control::Reflect and then to the virtual HandleMessage, inside a guard that reports failures
 * and falls back to DefWindowProcA. HandleMessage routes command, notify, size, min-size, close
 * and focus messages to overridable hooks, and KeepFocus gives a reactivated top-level window back
 * its last focused child.
 */
#include "winui/Window.h"

#include "winui/Control.h"
#include "winui/Guard.h"
#include "winui/Module.h"

namespace winui {

// WM_NCDESTROY clears hwnd_ and the user-data pointer, so no later message reaches the destroyed
// object.
Window::~Window() { Destroy(); }

void Window::ConfigureClass(WNDCLASSEXA&) {}

bool Window::Create(const char* className, const std::string& caption, DWORD style,
                    DWORD exStyle, int x, int y, int width, int height, HWND parent,
                    HMENU menu) {
    WNDCLASSEXA wc{};
    // A class name that is already registered is reused as it stands, so ConfigureClass applies
    // only when the class is first registered under that name.
    if (!GetClassInfoExA(ModuleInstance(), className, &wc)) {
        wc = WNDCLASSEXA{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &Window::StaticWndProc;
        wc.hInstance = ModuleInstance();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // A system colour index plus 1 is the documented way to name a system colour as a class
        // brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = className;
        ConfigureClass(wc);
        if (!RegisterClassExA(&wc)) return false;
    }
    // this travels as the creation parameter and is read back in WM_NCCREATE.
    HWND created = CreateWindowExA(exStyle, className, caption.c_str(), style, x, y, width,
                                   height, parent, menu, ModuleInstance(), this);
    return created != nullptr;
}

void Window::Destroy() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void Window::SetCaption(const std::string& text) { SetWindowTextA(hwnd_, text.c_str()); }

std::string Window::Caption() const {
    int length = GetWindowTextLengthA(hwnd_);
    // One extra character is allocated for the terminator, and the string is then cut to the count
    // actually copied.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(hwnd_, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            LRESULT result = 0;
            if (header && OnNotify(*header, result)) return result;
            break;
        }
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_GETMINMAXINFO:
            // A zero minimum in both directions leaves the system's tracking limits in place.
            if (minTrack_.x > 0 || minTrack_.y > 0) {
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMinTrackSize = minTrack_;
                return 0;
            }
            break;
        case WM_CLOSE:
            // When OnClose returns false, the window stays open.
            if (OnClose()) Destroy();
            return 0;
        case WM_ACTIVATE:
        case WM_SETFOCUS:
            if (KeepFocus(msg, wParam)) return 0;
            break;
        default:
            break;
    }
    return DefaultHandler(msg, wParam, lParam);
}

bool Window::KeepFocus(UINT msg, WPARAM wParam) {
    // Only top-level windows save and restore the focus.
    if (GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD) return false;
    if (msg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
        // Still the focus of this window: it moves only after the message.
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
        return false;
    }
    // Activated while minimized, the window keeps no focus to give; it gets
    // WM_SETFOCUS when restored.
    if (msg == WM_ACTIVATE && HIWORD(wParam) != 0) return false;
    const HWND saved = savedFocus_;
    // The saved child is checked again because it may have been destroyed, hidden or disabled
    // since it was saved.
    if (!saved || !IsChild(hwnd_, saved) || !IsWindowVisible(saved) || !IsWindowEnabled(saved)) return false;
    SetFocus(saved);
    // Returning true skips the default handling, so the focus stays on the restored child.
    return true;
}

void Window::OnHandlerError(const char* what) { ReportCallbackError("window procedure", what); }

LRESULT Window::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd_, msg, wParam, lParam);
}

LRESULT CALLBACK Window::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* self = nullptr;
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        self = static_cast<Window*>(cs->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);

    LRESULT result = 0;
    if (!GuardedWith(
            [&] {
                // A message that Reflect handles never reaches HandleMessage.
                if (!Control::Reflect(msg, wParam, lParam, result)) result = self->HandleMessage(msg, wParam, lParam);
            },
            [self](const char* what) { self->OnHandlerError(what); }))
        result = DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // The pointer is cleared after the last message has been handled, so any stray message
        // that follows goes to DefWindowProcA.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

}  // namespace winui
