// Menus by command id: building a menu bar or a pop-up menu, and enabling,
// checking and renaming its items. A Menu only names a menu; one attached
// to a window is destroyed with the window, and a PopupMenu owns the menu it
// built (for menus shown at the mouse and then thrown away).
#pragma once

#include <windows.h>

#include <string>

namespace winui {

class Menu {
public:
    Menu() = default;
    explicit Menu(HMENU handle) : handle_(handle) {}
    static Menu CreateBar() { return Menu(CreateMenu()); }
    static Menu CreatePopup() { return Menu(CreatePopupMenu()); }
    // The menu bar of a window.
    static Menu OfWindow(HWND window) { return Menu(GetMenu(window)); }

    HMENU Handle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    void AddItem(int commandId, const std::string& caption, bool enabled = true);
    // Takes a pop-up menu as a sub-menu; it is destroyed with this one.
    void AddSubMenu(Menu subMenu, const std::string& caption, bool enabled = true);
    void AddSeparator();
    // Puts the menu on the window's menu bar.
    void AttachTo(HWND window) const { SetMenu(window, handle_); }

    void SetEnabled(int commandId, bool enabled) const;
    bool Enabled(int commandId) const;
    void SetChecked(int commandId, bool checked) const;
    bool Checked(int commandId) const;
    void SetCaption(int commandId, const std::string& caption) const;
    std::string Caption(int commandId) const;
    // Every item of the menu itself (not of its sub-menus), by position.
    void SetAllEnabled(bool enabled) const;
    // A sub-menu's own item on this menu (a menu bar's title, say); the
    // window redraws its bar with DrawMenuBar.
    void SetSubMenuEnabled(const Menu& subMenu, bool enabled) const;
    bool SubMenuEnabled(const Menu& subMenu) const;
    // Whether the item is on the menu (or one of its sub-menus) at all.
    bool Has(int commandId) const;
    // The item shown in bold, which a double click on the owner chooses.
    void SetDefaultItem(int commandId) const;

    // The menu's own items by position (separators included).
    int Count() const;
    std::string CaptionAt(int position) const;
    bool EnabledAt(int position) const;
    // The sub-menu at a position; an empty Menu when the item has none.
    Menu SubMenuAt(int position) const;
    // Position of the first item with this caption, -1 when none.
    int IndexOf(const std::string& caption) const;

private:
    HMENU handle_ = nullptr;
};

class PopupMenu {
public:
    PopupMenu() : menu_(Menu::CreatePopup()) {}
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;
    ~PopupMenu() {
        if (menu_) DestroyMenu(menu_.Handle());
    }
    Menu& Items() { return menu_; }
    // Shows the menu at a screen position and returns the chosen command id
    // (0 when none was chosen); the command is not posted to the owner.
    int Track(HWND owner, int x, int y) const;

private:
    Menu menu_;
};

}  // namespace winui
