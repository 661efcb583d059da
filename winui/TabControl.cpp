/*
 * Keeps a list of pages by logical index alongside the tab control's items; each visible page's
 * tab stores its logical index in lParam. Positions and logical indexes are translated by querying
 * the control. Hiding or showing a page rebuilds every tab from the list. ShowSheets shows the
 * active page's sheet, asking for a missing one through onSheetNeeded, and shown_ records the page
 * on show, so onPageShow runs only on a real change, whether it comes from SetActivePage, a
 * rebuild or a click.
 */
#include "winui/TabControl.h"

#include <commctrl.h>

namespace winui {

bool TabControl::Create(HWND parent, int id, int x, int y, int width, int height) {
    return CreateControl(parent, id, WC_TABCONTROLA, "", WS_TABSTOP | WS_CLIPSIBLINGS, 0, x, y,
                         width, height);
}

TabControl::Page* TabControl::Find(int logical) {
    for (Page& page : pages_)
        if (page.logical == logical) return &page;
    return nullptr;
}

const TabControl::Page* TabControl::Find(int logical) const {
    for (const Page& page : pages_)
        if (page.logical == logical) return &page;
    return nullptr;
}

void TabControl::AddPage(int logical, const std::string& caption, HWND sheet) {
    // A duplicate logical index is ignored; the page keeps its first caption and sheet.
    if (Find(logical)) return;
    pages_.push_back(Page{logical, caption, sheet, true});
    if (sheet) ShowWindow(sheet, SW_HIDE);
    // The new tab goes last; the first one added becomes the active page.
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(pages_.back().caption.c_str());
    item.lParam = logical;
    // The present tabs are exactly the visible pages, so inserting at their count keeps tab order
    // equal to list order.
    Send(TCM_INSERTITEMA, static_cast<WPARAM>(TabCount()), reinterpret_cast<LPARAM>(&item));
    if (shown_ < 0) SetActivePage(logical);
    if (sheet) SetSheet(logical, sheet);
}

void TabControl::SetSheet(int logical, HWND sheet) {
    Page* page = Find(logical);
    // A null sheet is ignored, so a sheet cannot be taken away through this call.
    if (!page || !sheet) return;
    page->sheet = sheet;
    const RECT area = SheetArea();
    // The sheet is sized to the sheet area and hidden unless its page is on show; ShowSheets shows
    // it later.
    SetWindowPos(sheet, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE | (logical == shown_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TabControl::SetPageCaption(int logical, const std::string& caption) {
    Page* page = Find(logical);
    if (!page) return;
    page->caption = caption;
    int position = PositionOf(logical);
    // A hidden page has no tab, so only the stored caption changes; RebuildTabs uses it when the
    // tab returns.
    if (position < 0) return;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(page->caption.c_str());
    Send(TCM_SETITEMA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item));
}

std::string TabControl::PageCaption(int logical) const {
    const Page* page = Find(logical);
    return page ? page->caption : std::string();
}

void TabControl::SetPageVisible(int logical, bool visible) {
    Page* page = Find(logical);
    if (!page || page->visible == visible) return;
    page->visible = visible;
    RebuildTabs(ActivePage());
}

bool TabControl::PageVisible(int logical) const {
    const Page* page = Find(logical);
    return page && page->visible;
}

void TabControl::RebuildTabs(int keepActive) {
    Send(TCM_DELETEALLITEMS);
    int position = 0;
    for (const Page& page : pages_) {
        if (!page.visible) continue;
        TCITEMA item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(page.caption.c_str());
        item.lParam = page.logical;
        Send(TCM_INSERTITEMA, static_cast<WPARAM>(position++), reinterpret_cast<LPARAM>(&item));
    }
    // If the old active page lost its tab, the first tab takes over; with no tabs, active is -1
    // and nothing is selected.
    int active = PositionOf(keepActive) >= 0 ? keepActive : LogicalAt(0);
    if (active >= 0) Send(TCM_SETCURSEL, static_cast<WPARAM>(PositionOf(active)));
    if (active != shown_) {
        ShowSheets(active);
        if (onPageShow && active >= 0) onPageShow(active);
    }
}

void TabControl::ShowSheets(int active) {
    // onSheetNeeded runs before shown_ changes and before any sheet is shown, so a sheet it passes
    // to SetSheet is shown by the loop below.
    if (const Page* page = Find(active); page && !page->sheet && onSheetNeeded) onSheetNeeded(active);
    shown_ = active;
    for (const Page& page : pages_)
        if (page.sheet) ShowWindow(page.sheet, page.logical == active ? SW_SHOW : SW_HIDE);
}

int TabControl::ActivePage() const {
    LRESULT position = Send(TCM_GETCURSEL);
    return position < 0 ? -1 : LogicalAt(static_cast<int>(position));
}

bool TabControl::SetActivePage(int logical) {
    int position = PositionOf(logical);
    // A hidden or unknown page leaves the selection and sheets as they are.
    if (position < 0) return false;
    Send(TCM_SETCURSEL, static_cast<WPARAM>(position));
    const Page* page = Find(logical);
    const bool changed = logical != shown_;
    // A page shown before its sheet was made is shown again with it.
    if (changed || (page && !page->sheet)) ShowSheets(logical);
    if (changed && onPageShow) onPageShow(logical);
    return true;
}

int TabControl::NeighbourPage(bool backward) const {
    const int count = TabCount();
    if (count == 0) return -1;
    const int position = static_cast<int>(Send(TCM_GETCURSEL));
    // With no selection, stepping backward starts at the last tab and stepping forward at the
    // first.
    if (position < 0) return LogicalAt(backward ? count - 1 : 0);
    // Adding count - 1 steps back without going negative: with 3 tabs at position 0, backward
    // gives (0 + 2) % 3 = 2.
    return LogicalAt((position + (backward ? count - 1 : 1)) % count);
}

HWND TabControl::ShownSheet() const {
    const Page* page = Find(shown_);
    return page ? page->sheet : nullptr;
}

bool TabControl::TurnPage(WPARAM key) {
    if (key != VK_TAB && key != VK_NEXT && key != VK_PRIOR) return false;
    // Shift matters only for Tab; PageUp steps back without it.
    const int page = NeighbourPage(key == VK_PRIOR || (key == VK_TAB && GetKeyState(VK_SHIFT) < 0));
    if (page >= 0) SetActivePage(page);
    // Any of the three keys counts as handled, even when there is no page to step to.
    return true;
}

bool TabControl::TurnPageByKey(const MSG& key) {
    if (key.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || TabCount() < 2) return false;
    const int before = shown_;
    if (!TurnPage(key.wParam)) return false;
    // If the page did not change, or the tab row has the focus, the focus stays where it is.
    if (shown_ == before || GetFocus() == Handle()) return true;
    // The first stop of the page on show, or the tabs when it has none.
    const Page* page = Find(shown_);
    HWND next = page && page->sheet ? GetNextDlgTabItem(page->sheet, nullptr, FALSE) : nullptr;
    // A stop that is not inside the sheet, or no stop at all, sends the focus to the tabs.
    if (!next || !IsChild(page->sheet, next)) next = Handle();
    // With lParam TRUE, wParam is the window to focus; the root dialog moves the focus itself.
    SendMessageA(GetAncestor(Handle(), GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    return true;
}

int TabControl::TabCount() const { return static_cast<int>(Send(TCM_GETITEMCOUNT)); }

std::string TabControl::TabCaption(int position) const {
    char buffer[260] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    // For ANSI text the character count equals the buffer size, so longer captions come back cut
    // short.
    item.cchTextMax = sizeof(buffer);
    if (!Send(TCM_GETITEMA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item)))
        return {};
    return item.pszText ? std::string(item.pszText) : std::string();
}

int TabControl::LogicalAt(int position) const {
    TCITEMA item{};
    item.mask = TCIF_PARAM;
    if (position < 0 ||
        !Send(TCM_GETITEMA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item)))
        return -1;
    // lParam holds the logical index stored when the tab was inserted.
    return static_cast<int>(item.lParam);
}

int TabControl::PositionOf(int logical) const {
    const int count = TabCount();
    // Each LogicalAt call is a message, so the lookup costs one message per tab.
    for (int position = 0; position < count; ++position)
        if (LogicalAt(position) == logical) return position;
    return -1;
}

RECT TabControl::SheetArea() const {
    RECT area = Bounds();
    // With FALSE, the control's rectangle shrinks to the display area below the tabs.
    Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

void TabControl::ArrangeSheets() {
    const RECT area = SheetArea();
    // Sheets are only moved and sized here; their visibility stays as it is.
    for (const Page& page : pages_)
        if (page.sheet)
            SetWindowPos(page.sheet, HWND_TOP, area.left, area.top, area.right - area.left,
                         area.bottom - area.top, SWP_NOACTIVATE);
}

bool TabControl::OnNotify(const NMHDR& header, LRESULT& result) {
    result = 0;
    // Other notifications are not claimed and return 0.
    if (header.code != static_cast<UINT>(TCN_SELCHANGE)) return false;
    const int active = ActivePage();
    // A click arrives after the selection has already changed; this is the same change check
    // RebuildTabs makes.
    if (active != shown_) {
        ShowSheets(active);
        if (onPageShow && active >= 0) onPageShow(active);
    }
    return true;
}

}  // namespace winui
