#include "winui/TabOrder.h"

#include <algorithm>

#include "winui/TabControl.h"

namespace winui {
namespace {

void Collect(HWND container, std::vector<HWND>& stops);

// By the window's own style bits: a window of a hidden top-level window
// (the main window in the tray) still has its place in the order.
bool Usable(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

const TabControl* TabRow(HWND window) { return dynamic_cast<const TabControl*>(Control::FromHandle(window)); }

void Add(HWND child, std::vector<HWND>& stops) {
    if (!Usable(child)) return;
    if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) stops.push_back(child);
    else Collect(child, stops);
    if (const TabControl* tabs = TabRow(child)) {
        if (HWND sheet = tabs->ShownSheet()) Add(sheet, stops);
    }
}

void Collect(HWND container, std::vector<HWND>& stops) {
    // The pages shown by tab rows among the children take their place
    // after their tab row, not their own.
    std::vector<HWND> pages;
    for (HWND child = GetWindow(container, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (const TabControl* tabs = TabRow(child); tabs && tabs->ShownSheet()) pages.push_back(tabs->ShownSheet());
    for (HWND child = GetWindow(container, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (std::find(pages.begin(), pages.end(), child) == pages.end()) Add(child, stops);
}

}  // namespace

std::vector<HWND> TabStops(HWND container) {
    std::vector<HWND> stops;
    if (container) Collect(container, stops);
    return stops;
}

HWND FirstTabStop(HWND container) {
    const std::vector<HWND> stops = TabStops(container);
    return stops.empty() ? nullptr : stops.front();
}

HWND NextTabStop(HWND container, HWND focus, bool backward) {
    const std::vector<HWND> stops = TabStops(container);
    if (stops.empty()) return nullptr;
    const int count = static_cast<int>(stops.size());
    for (int i = 0; i < count; ++i) {
        // The focus may be inside its control (the edit field of a combo box).
        if (focus && (stops[i] == focus || IsChild(stops[i], focus)))
            return stops[static_cast<size_t>((i + (backward ? count - 1 : 1)) % count)];
    }
    return backward ? stops.back() : stops.front();
}

bool WantsTab(HWND control) {
    MSG key{};
    key.hwnd = control;
    key.message = WM_KEYDOWN;
    key.wParam = VK_TAB;
    return (SendMessageA(control, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&key)) & DLGC_WANTTAB) != 0;
}

void FocusByTab(HWND control) {
    SetFocus(control);
    if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
}

namespace {

bool IsRadioButton(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "Button") != 0) return false;
    const LONG type = GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void SetStyleBit(HWND window, LONG bit, bool on) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const LONG wanted = on ? (style | bit) : (style & ~bit);
    if (wanted != style) SetWindowLongA(window, GWL_STYLE, wanted);
}

// One group's buttons: the Tab stop at the checked one, else at the first.
void PlaceGroupStop(const std::vector<HWND>& group) {
    HWND stop = group.front();
    for (HWND button : group)
        if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            stop = button;
            break;
        }
    for (HWND button : group) SetStyleBit(button, WS_TABSTOP, button == stop);
}

}  // namespace

void ArrangeRadioGroups(HWND parent) {
    std::vector<HWND> group;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsRadioButton(child)) {
            if (!group.empty() && (GetWindowLongA(child, GWL_STYLE) & WS_GROUP)) {
                PlaceGroupStop(group);
                group.clear();
            }
            if (group.empty()) SetStyleBit(child, WS_GROUP, true);
            group.push_back(child);
            continue;
        }
        if (!group.empty()) {
            // The arrows stop at the last button instead of running on to this control.
            SetStyleBit(child, WS_GROUP, true);
            PlaceGroupStop(group);
            group.clear();
        }
        if (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) ArrangeRadioGroups(child);
    }
    if (!group.empty()) PlaceGroupStop(group);
}

}  // namespace winui
