/*
 * Builds a dialog's window either from a resource or from an in-memory template with no controls,
 * and binds the object to it through DWLP_USER at WM_INITDIALOG. At that point the window is
 * centred over a visible owner or the work area. RunModal disables the owner and pumps messages
 * until End sets ended_ or the window goes; CreateModeless leaves the window hidden for Show.
 * DialogProc tries each handler in turn: messages reflected to controls, then dialog keys, then
 * HandleMessage, then the command, notify, size and close handlers.
 */
#include "winui/Dialog.h"

#include <exception>
#include <vector>

#include "winui/Control.h"
#include "winui/Guard.h"
#include "winui/MessagePump.h"
#include "winui/Module.h"
#include "winui/TabOrder.h"
#include "winui/Window.h"

namespace winui {
namespace {

// A template with no controls: header, no menu, the default class, an empty
// title (set afterwards with the "A" function) and the dialog font.
std::vector<WORD> BuildTemplate(DWORD style, DWORD exStyle) {
    // DLGTEMPLATE is 18 bytes, so the header fills nine zeroed words; the menu, class and title
    // words and the font follow it, each a zero-terminated UTF-16 string.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = style | DS_SETFONT;
    header->dwExtendedStyle = exStyle;
    header->cdit = 0;
    words.push_back(0);  // menu
    words.push_back(0);  // class
    words.push_back(0);  // title
    // The point size and face name are read only because DS_SETFONT is set; the ASCII face name is
    // widened one character per word.
    words.push_back(8);  // point size
    for (const char* c = "MS Shell Dlg"; *c; ++c) words.push_back(static_cast<WORD>(*c));
    words.push_back(0);
    return words;
}

}  // namespace

Dialog::~Dialog() { Destroy(); }

std::string Dialog::Caption() const {
    char text[256] = {};
    if (hwnd_) GetWindowTextA(hwnd_, text, sizeof(text));
    return text;
}

void Dialog::Destroy() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

bool Dialog::CreateWindowFromLayout(HWND owner) {
    InitCommonControlClasses();
    Destroy();
    owner_ = owner;
    ended_ = false;
    result_ = IDCANCEL;
    const Layout layout = GetLayout();
    HWND created = nullptr;
    if (layout.resource) {
        created = CreateDialogParamA(ModuleInstance(), layout.resource, owner, &StaticDialogProc,
                                     reinterpret_cast<LPARAM>(this));
    } else {
        // Dropping WS_VISIBLE creates the window hidden, so it appears only through RunModal, Show
        // or ShowInactive.
        std::vector<WORD> words = BuildTemplate(layout.style & ~WS_VISIBLE, layout.exStyle);
        created = CreateDialogIndirectParamA(ModuleInstance(),
                                             reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                             owner, &StaticDialogProc, reinterpret_cast<LPARAM>(this));
    }
    // hwnd_ was stored at WM_INITDIALOG and is cleared at WM_NCDESTROY, so a window destroyed
    // during its own initialisation counts as failure.
    return created != nullptr && hwnd_ == created;
}

void Dialog::PlaceWindow(const Layout& layout) {
    // The template's title is empty, so a template dialog always takes the layout's caption; a
    // resource keeps its own title unless the layout gives one.
    if (!layout.caption.empty() || !layout.resource) SetWindowTextA(hwnd_, layout.caption.c_str());
    RECT frame{0, 0, layout.clientWidth, layout.clientHeight};
    // A resource keeps its template's size; with outerSize the layout size is already the frame
    // size; otherwise the client size is grown by the frame the styles add.
    if (layout.resource) {
        GetWindowRect(hwnd_, &frame);
    } else if (!layout.outerSize) {
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_EXSTYLE)));
    }
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT area{};
    if (owner_ && !layout.centreOnScreen && IsWindowVisible(owner_)) {
        GetWindowRect(owner_, &area);
    } else {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
    // Centring: with an area from 0 to 1920 and a width of 400, x = 760; a window larger than the
    // area starts before it.
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR Dialog::RunModal(HWND owner, bool keepWindow) {
    if (MessagePump::Closing()) return IDCANCEL;
    if (modal_) return -1;  // already running
    // A window kept hidden by an earlier keepWindow run is reused, with its result reset.
    if (hwnd_ && IsWindow(hwnd_)) {
        owner_ = owner;
        ended_ = false;
        result_ = IDCANCEL;
    } else if (!CreateWindowFromLayout(owner)) {
        Destroy();
        return -1;
    }
    modal_ = true;
    // An owner that is already disabled, as under another modal dialog, is left disabled
    // afterwards.
    const bool reenableOwner = owner && IsWindowEnabled(owner);
    if (reenableOwner) EnableWindow(owner, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    const PumpResult pumped =
        MessagePump::WaitUntil([this] { return ended_ || !hwnd_ || !IsWindow(hwnd_); });
    // A loop that ends because the window vanished or the program is closing reports IDCANCEL.
    if (pumped == PumpResult::Closing || !ended_) result_ = IDCANCEL;
    // The owner comes back before the dialog goes, so activation returns to it.
    if (reenableOwner) EnableWindow(owner, TRUE);
    if (keepWindow && hwnd_) {
        ShowWindow(hwnd_, SW_HIDE);
        if (owner) SetActiveWindow(owner);
    } else {
        Destroy();
    }
    modal_ = false;
    return result_;
}

bool Dialog::CreateModeless(HWND owner) {
    if (modal_) return false;
    // madeHidden_ is read during creation, at WM_INITDIALOG, and only there.
    madeHidden_ = true;
    const bool made = CreateWindowFromLayout(owner);
    madeHidden_ = false;
    return made;
}

bool Dialog::EnsureModeless(HWND owner) { return (hwnd_ && IsWindow(hwnd_)) || CreateModeless(owner); }

void Dialog::Show() {
    ended_ = false;
    ShowWindow(hwnd_, SW_SHOW);
}

void Dialog::ShowInactive() {
    ended_ = false;
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void Dialog::End(INT_PTR result) {
    result_ = result;
    ended_ = true;
    // A modal run destroys the window itself once its loop has ended.
    if (hwnd_ && !modal_) ShowWindow(hwnd_, SW_HIDE);
}

bool Dialog::OnCommand(int id, int) {
    if (id != IDOK && id != IDCANCEL) return false;
    End(id);
    return true;
}

// The default handles nothing, so every message falls through to the switch below.
bool Dialog::HandleMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

void Dialog::OnHandlerError(const char* what) { ReportCallbackError("dialog procedure", what); }

INT_PTR Dialog::DialogProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT reflected = 0;
    if (Control::Reflect(msg, wParam, lParam, reflected)) {
        // A dialog procedure returns only a BOOL, so the answers to WM_SETCURSOR and WM_NOTIFY go
        // back through DWLP_MSGRESULT.
        if (msg == WM_SETCURSOR || msg == WM_NOTIFY)
            SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, reflected);
        return TRUE;
    }
    if (msg == MessagePump::DialogKeyMessage()) {
        // lParam points to the MSG in question; the sender reads 1 when OnDialogKey used the key.
        const bool used = lParam && OnDialogKey(*reinterpret_cast<const MSG*>(lParam));
        SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, used ? 1 : 0);
        return TRUE;
    }
    INT_PTR result = 0;
    if (HandleMessage(msg, wParam, lParam, result)) return result;
    switch (msg) {
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            LRESULT answer = 0;
            if (!header || !OnNotify(*header, answer)) return FALSE;
            SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, answer);
            return TRUE;
        }
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_CLOSE:
            // When OnClose returns false the dialog stays open.
            if (OnClose()) End(IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK Dialog::StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Dialog* self = nullptr;
    if (msg == WM_INITDIALOG) {
        // lParam is the object passed to CreateDialog*Param; messages sent before WM_INITDIALOG
        // find no object and return FALSE.
        self = reinterpret_cast<Dialog*>(lParam);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    }
    if (!self) return FALSE;
    INT_PTR result = FALSE;
    // An exception from a handler goes to OnHandlerError, and the message then answers FALSE.
    GuardedWith(
        [&] {
            if (msg == WM_INITDIALOG) {
                self->PlaceWindow(self->GetLayout());
                // A window made hidden leaves the focus where it is: the
                // dialog manager would give it to the first control, which
                // makes the hidden window the active one. It takes the focus
                // when it shows.
                result = self->OnInit() && !self->madeHidden_ ? TRUE : FALSE;
                ArrangeRadioGroups(hwnd);
            } else {
                result = self->DialogProc(msg, wParam, lParam);
            }
        },
        [self](const char* what) { self->OnHandlerError(what); });
    // No message follows WM_NCDESTROY; clearing hwnd_ lets Destroy and the modal wait see that the
    // window is gone.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

}  // namespace winui
