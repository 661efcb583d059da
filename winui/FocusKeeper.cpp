#include "winui/FocusKeeper.h"

namespace winui {

void FocusKeeper::Remember() {
    if (HWND focus = GetFocus()) saved_ = focus;
}

void FocusKeeper::Restore() {
    HWND saved = saved_;
    saved_ = nullptr;
    if (!saved || !IsWindow(saved) || !IsWindowVisible(saved) || !IsWindowEnabled(saved)) return;
    HWND top = GetAncestor(saved, GA_ROOT);
    // The user went to another window meanwhile: the focus is theirs.
    if (GetActiveWindow() != top) return;
    HWND focus = GetFocus();
    if (focus == nullptr || focus == top) SetFocus(saved);
}

}  // namespace winui
