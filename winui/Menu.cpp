/*
 * Wraps the Win32 menu calls for Menu and PopupMenu. Items are found by command id, which also
 * searches sub-menus, or by position on the menu itself. A sub-menu's own item has no command id,
 * so PositionOf finds its position first. GetMenuState returns -1 for an item that is not there,
 * and the getters read that as not enabled and not checked.
 */
#include "winui/Menu.h"

namespace winui {

void Menu::AddItem(int commandId, const std::string& caption, bool enabled) {
    AppendMenuA(handle_, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(commandId),
                caption.c_str());
}

void Menu::AddSubMenu(Menu subMenu, const std::string& caption, bool enabled) {
    AppendMenuA(handle_, MF_POPUP | (enabled ? MF_ENABLED : MF_GRAYED), reinterpret_cast<UINT_PTR>(subMenu.Handle()),
                caption.c_str());
}

void Menu::AddSeparator() { AppendMenuA(handle_, MF_SEPARATOR, 0, nullptr); }

void Menu::SetEnabled(int commandId, bool enabled) const {
    EnableMenuItem(handle_, static_cast<UINT>(commandId), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool Menu::Enabled(int commandId) const {
    const UINT state = GetMenuState(handle_, static_cast<UINT>(commandId), MF_BYCOMMAND);
    // A missing item counts as disabled, and so does either the greyed bit or the disabled bit.
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

void Menu::SetChecked(int commandId, bool checked) const {
    CheckMenuItem(handle_, static_cast<UINT>(commandId), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool Menu::Checked(int commandId) const {
    const UINT state = GetMenuState(handle_, static_cast<UINT>(commandId), MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

void Menu::SetCaption(int commandId, const std::string& caption) const {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(caption.c_str());
    SetMenuItemInfoA(handle_, static_cast<UINT>(commandId), FALSE, &info);
}

std::string Menu::Caption(int commandId) const {
    char buffer[256] = {};
    // Captions longer than 255 characters come back cut to the buffer; a missing item or an empty
    // caption gives an empty string.
    int length = GetMenuStringA(handle_, static_cast<UINT>(commandId), buffer, sizeof(buffer), MF_BYCOMMAND);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

void Menu::SetAllEnabled(bool enabled) const {
    // GetMenuItemCount returns -1 for a bad handle, so the loop then does nothing.
    const int count = GetMenuItemCount(handle_);
    for (int i = 0; i < count; ++i)
        EnableMenuItem(handle_, static_cast<UINT>(i), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

namespace {

// Looks only at the menu's direct items, so a sub-menu nested deeper gives -1.
int PositionOf(HMENU menu, HMENU subMenu) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (GetSubMenu(menu, i) == subMenu) return i;
    return -1;
}

}  // namespace

void Menu::SetSubMenuEnabled(const Menu& subMenu, bool enabled) const {
    const int position = PositionOf(handle_, subMenu.Handle());
    if (position >= 0)
        EnableMenuItem(handle_, static_cast<UINT>(position), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool Menu::SubMenuEnabled(const Menu& subMenu) const {
    const int position = PositionOf(handle_, subMenu.Handle());
    // A sub-menu that is not on this menu reads as disabled.
    if (position < 0) return false;
    const UINT state = GetMenuState(handle_, static_cast<UINT>(position), MF_BYPOSITION);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

bool Menu::Has(int commandId) const {
    return GetMenuState(handle_, static_cast<UINT>(commandId), MF_BYCOMMAND) != static_cast<UINT>(-1);
}

void Menu::SetDefaultItem(int commandId) const { SetMenuDefaultItem(handle_, static_cast<UINT>(commandId), FALSE); }

int Menu::Count() const { return GetMenuItemCount(handle_); }

std::string Menu::CaptionAt(int position) const {
    char buffer[256] = {};
    const int length = GetMenuStringA(handle_, static_cast<UINT>(position), buffer, sizeof(buffer), MF_BYPOSITION);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

bool Menu::EnabledAt(int position) const {
    const UINT state = GetMenuState(handle_, static_cast<UINT>(position), MF_BYPOSITION);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

// GetSubMenu returns null for an item with no sub-menu, which gives an empty Menu.
Menu Menu::SubMenuAt(int position) const { return Menu(GetSubMenu(handle_, position)); }

// Compares each caption exactly as GetMenuString returns it, so a search text must match it
// character for character.
int Menu::IndexOf(const std::string& caption) const {
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (CaptionAt(i) == caption) return i;
    return -1;
}

int PopupMenu::Track(HWND owner, int x, int y) const {
    // The owner must be in front, or the menu does not close when the user
    // clicks elsewhere.
    SetForegroundWindow(owner);
    // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, instead
    // of posting WM_COMMAND; TPM_NONOTIFY keeps the menu's notifications from the owner.
    const BOOL chosen = TrackPopupMenu(menu_.Handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0,
                                       owner, nullptr);
    // The empty posted message goes with the foreground switch above, so that the next menu shown
    // for this owner does not close at once.
    PostMessageA(owner, WM_NULL, 0, 0);
    return static_cast<int>(chosen);
}

}  // namespace winui
