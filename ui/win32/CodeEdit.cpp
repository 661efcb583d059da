/*
 * Subclasses a plain edit so that Enter and focus loss run the caller's onEnter and onLeave
 * through RunCheck. RunCheck's checking_ flag turns a nested call into a no-op, because a message
 * box opened by a check takes the focus and would otherwise start the leave check again.
 */
#include "ui/win32/CodeEdit.h"

#include <commctrl.h>

#include "winui/Guard.h"
#include "winui/Subclass.h"

namespace orvalink {

TCodeEdit::~TCodeEdit() {
    // Removes the subclass that Create installed under id 1, so the callback stops receiving this
    // object's pointer.
    if (Handle()) winui::RemoveSubclass(Handle(), &Subclass, 1);
}

bool TCodeEdit::Create(HWND parent, int id, int x, int y, int width, int height, int maxLength) {
    // A positive maxLength also forces upper case; 0 gives a free-text edit with no length limit
    // set.
    const DWORD style = ES_AUTOHSCROLL | (maxLength > 0 ? ES_UPPERCASE : 0);
    if (!Edit::Create(parent, id, "", x, y, width, height, style)) return false;
    if (maxLength > 0) SetMaxLength(maxLength);
    winui::InstallSubclass(Handle(), &Subclass, 1, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

bool TCodeEdit::RunCheck(const std::function<void()>& check) {
    // A second call while a check runs returns false without calling check.
    if (checking_) return false;
    checking_ = true;
    const bool ok = winui::Guarded("code edit check", check);
    checking_ = false;
    return ok;
}

LRESULT CALLBACK TCodeEdit::Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TCodeEdit*>(data);
    switch (msg) {
        case WM_GETDLGCODE:
            // Enter belongs to the edit, not to the dialog's default button.
            if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
                reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN)
                return DLGC_WANTALLKEYS;
            break;
        case WM_CHAR:
            if (wParam == VK_RETURN) {
                if (self->onEnter && !self->checking_) self->RunCheck(self->onEnter);
                return 0;  // no beep
            }
            break;
        case WM_KILLFOCUS: {
            // The default handling runs first; onLeave then gets wParam, the window that receives
            // the focus.
            const LRESULT result = winui::CallNextSubclass(hwnd, msg, wParam, lParam);
            if (self->onLeave && !self->checking_) {
                HWND next = reinterpret_cast<HWND>(wParam);
                self->RunCheck([self, next] { self->onLeave(next); });
            }
            return result;
        }
        default: break;
    }
    return winui::CallNextSubclass(hwnd, msg, wParam, lParam);
}

}  // namespace orvalink
