#include "winui/ListView.h"

#include <algorithm>

#include "winui/Guard.h"
#include "winui/Subclass.h"

namespace winui {
namespace {

// The focus mark (not the selection) on a row.
void SetFocusMark(HWND hwnd, LRESULT row) {
    LVITEMA state{};
    state.stateMask = LVIS_FOCUSED;
    state.state = LVIS_FOCUSED;
    SendMessageA(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

LRESULT FocusedRow(HWND hwnd) {
    return SendMessageA(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
}

// A list that has the keys shows where they go: without a focused row it
// would show no mark until an arrow key is pressed, so its selected row, or
// else the first row shown, gets the focus mark.
void MarkFocusedRow(HWND hwnd) {
    const auto count = SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0);
    if (count <= 0 || FocusedRow(hwnd) >= 0) return;
    auto row = SendMessageA(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (row < 0) row = SendMessageA(hwnd, LVM_GETTOPINDEX, 0, 0);
    if (row < 0 || row >= count) row = 0;
    SetFocusMark(hwnd, row);
}

// A pop-up menu asked for by keys (Shift+F10, the menu key) comes with the
// point -1, -1, which opens it in the screen's corner: it opens under the
// row with the focus mark instead, or at the list's corner when that row is
// out of view. The parent gets the point as from a click.
LRESULT CALLBACK MenuAtFocusedRow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (msg == WM_CONTEXTMENU && lParam == static_cast<LPARAM>(-1)) {
        RECT client{};
        GetClientRect(hwnd, &client);
        POINT at{client.left, client.top};
        RECT row{};
        row.left = LVIR_LABEL;
        const LRESULT focused = FocusedRow(hwnd);
        if (focused >= 0 &&
            SendMessageA(hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&row)) &&
            row.bottom > client.top && row.bottom <= client.bottom)
            at = POINT{std::max(row.left, client.left), row.bottom};
        ClientToScreen(hwnd, &at);
        lParam = MAKELPARAM(static_cast<short>(at.x), static_cast<short>(at.y));
    }
    return winui::CallNextSubclass(hwnd, msg, wParam, lParam);
}

// The header tells its list view, not the list's parent, when the user drags
// a column edge: keep each column at its minimum width there. The loss of
// the focus is told with the window that takes it, which the parent's
// NM_KILLFOCUS does not carry. The focus taken shows its mark.
LRESULT CALLBACK HeaderGuard(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
    if (msg == WM_SETFOCUS) {
        const LRESULT result = winui::CallNextSubclass(hwnd, msg, wParam, lParam);
        MarkFocusedRow(hwnd);
        return result;
    }
    if (msg == WM_KILLFOCUS) {
        const LRESULT result = winui::CallNextSubclass(hwnd, msg, wParam, lParam);
        auto* list = reinterpret_cast<ListView*>(data);
        if (list->onExit) {
            HWND next = reinterpret_cast<HWND>(wParam);
            Guarded("list exit", [list, next] { list->onExit(next); });
        }
        return result;
    }
    if (msg == WM_NOTIFY && lParam) {
        auto* header = reinterpret_cast<NMHEADERA*>(lParam);
        const UINT code = header->hdr.code;
        if ((code == HDN_ITEMCHANGINGA || code == HDN_ITEMCHANGINGW) && header->pitem &&
            (header->pitem->mask & HDI_WIDTH)) {
            const auto* list = reinterpret_cast<const ListView*>(data);
            const int minimum = list->Column(header->iItem).minWidth;
            if (header->pitem->cxy < minimum) {
                // Refuse the change and settle on the minimum instead.
                PostMessageA(hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(header->iItem),
                             MAKELPARAM(minimum, 0));
                return TRUE;
            }
        }
    }
    return winui::CallNextSubclass(hwnd, msg, wParam, lParam);
}

// A report list scrolled to its end that grows (its window maximised)
// scrolls its rows down to fill the new room, but the list control under
// Wine draws only the room it gained: the rows it showed stay where they
// were, above their own copies. When the first row shown is another after a
// size change, the list's next paint draws all of it. data: the first row
// shown before the change, -1 when no change is pending.
LRESULT CALLBACK ScrollOnResize(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* top = reinterpret_cast<LRESULT*>(data);
    if (msg == WM_WINDOWPOSCHANGING && *top < 0) {
        const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (place && !(place->flags & SWP_NOSIZE)) *top = SendMessageA(hwnd, LVM_GETTOPINDEX, 0, 0);
    } else if (msg == WM_PAINT && *top >= 0) {
        if (SendMessageA(hwnd, LVM_GETTOPINDEX, 0, 0) != *top) InvalidateRect(hwnd, nullptr, TRUE);
        *top = -1;
    }
    return winui::CallNextSubclass(hwnd, msg, wParam, lParam);
}

}  // namespace

ListView::~ListView() {
    if (!Handle()) return;
    winui::RemoveSubclass(Handle(), &HeaderGuard, 1);
    winui::RemoveSubclass(Handle(), &ScrollOnResize, 2);
    winui::RemoveSubclass(Handle(), &MenuAtFocusedRow, 3);
}

bool ListView::Create(HWND parent, int id, int x, int y, int width, int height, DWORD style) {
    if (!CreateControl(parent, id, WC_LISTVIEWA, "",
                       WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHAREIMAGELISTS | style,
                       WS_EX_CLIENTEDGE, x, y, width, height))
        return false;
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
    winui::InstallSubclass(Handle(), &HeaderGuard, 1, reinterpret_cast<DWORD_PTR>(this));
    winui::InstallSubclass(Handle(), &ScrollOnResize, 2, reinterpret_cast<DWORD_PTR>(&topBeforeResize_));
    winui::InstallSubclass(Handle(), &MenuAtFocusedRow, 3, 0);
    return true;
}

void ListView::SetColumns(const std::vector<orvalink::ColumnSpec>& columns) {
    // Without redrawing, the list does not lay out its header and scroll
    // bars again for every column.
    Send(WM_SETREDRAW, FALSE);
    while (Send(LVM_DELETECOLUMN, 0)) {
    }
    columns_ = columns;
    for (size_t i = 0; i < columns_.size(); ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        // The first column of a list view is always left-aligned.
        column.fmt = i == 0                      ? LVCFMT_LEFT
                     : columns_[i].centred      ? LVCFMT_CENTER
                     : columns_[i].rightAligned ? LVCFMT_RIGHT
                                                : LVCFMT_LEFT;
        column.cx = std::max(columns_[i].width, columns_[i].minWidth);
        column.pszText = const_cast<char*>(columns_[i].caption.c_str());
        column.iSubItem = static_cast<int>(i);
        Send(LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    RedrawAgain();
}

void ListView::RedrawAgain() {
    Send(WM_SETREDRAW, TRUE);
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

const orvalink::ColumnSpec& ListView::Column(int index) const {
    static const orvalink::ColumnSpec none;
    if (index < 0 || index >= ColumnCount()) return none;
    return columns_[static_cast<size_t>(index)];
}

void ListView::SetColumnCaption(int index, const std::string& caption) {
    if (index < 0 || index >= ColumnCount()) return;
    columns_[static_cast<size_t>(index)].caption = caption;
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = const_cast<char*>(columns_[static_cast<size_t>(index)].caption.c_str());
    Send(LVM_SETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

std::string ListView::ColumnCaption(int index) const {
    char buffer[260] = {};
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = buffer;
    column.cchTextMax = sizeof(buffer);
    if (!Send(LVM_GETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)))
        return {};
    return buffer;
}

void ListView::SetColumnAlignment(int index, int format) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT;
    column.fmt = format;
    Send(LVM_SETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void ListView::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= ColumnCount()) return;
    width = std::max(width, columns_[static_cast<size_t>(index)].minWidth);
    if (ColumnWidth(index) == width) return;
    Send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), MAKELPARAM(width, 0));
}

int ListView::ColumnWidth(int index) const {
    if (index < 0 || index >= ColumnCount()) return 0;
    return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index)));
}

std::vector<int> ListView::ColumnWidths() const {
    std::vector<int> widths;
    for (int i = 0; i < ColumnCount(); ++i) widths.push_back(ColumnWidth(i));
    return widths;
}

void ListView::SetColumnWidths(const std::vector<int>& widths) {
    if (widths == ColumnWidths()) return;
    Send(WM_SETREDRAW, FALSE);
    for (size_t i = 0; i < widths.size(); ++i) SetColumnWidth(static_cast<int>(i), widths[i]);
    RedrawAgain();
}

void ListView::ShowModel(const orvalink::ListModel* model) {
    model_ = model;
    Refresh();
}

const orvalink::ListModel& ListView::Model() const {
    static const orvalink::ListModel empty;
    return model_ ? *model_ : empty;
}

void ListView::RedrawItem(int item) {
    if (item < 0 || item >= Model().Count()) return;
    Send(LVM_REDRAWITEMS, static_cast<WPARAM>(item), static_cast<LPARAM>(item));
}

void ListView::Refresh() {
    // The control keeps selection and focus by index, and indexes may now
    // name other items.
    const std::string focused = FocusedIndex() >= 0 ? focusedCaption_ : std::string();
    SelectIndex(-1);
    Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(Model().Count()), 0);
    const int kept = Model().FindItem(focused, 0, false, false);
    if (kept >= 0) SetFocusMark(Handle(), kept);
    if (Handle() && GetFocus() == Handle()) {
        MarkFocusedRow(Handle());
        if (const int row = FocusedIndex(); row >= 0) EnsureVisible(row);
    }
    InvalidateRect(Handle(), nullptr, TRUE);
}

void ListView::Reorder(const std::function<void()>& reorder) {
    // The row selected before the change, found again by its row number.
    const int row = SelectedRow();
    reorder();
    Refresh();
    const int index = row > 0 ? Model().IndexOfRow(row) : -1;
    if (index >= 0) {
        SelectIndex(index);
        EnsureVisible(index);
    }
}

int ListView::ItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }

std::string ListView::ItemText(int item, int column) const {
    char buffer[1024] = {};
    LVITEMA request{};
    request.iSubItem = column;
    request.pszText = buffer;
    request.cchTextMax = sizeof(buffer);
    LRESULT length = Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(item),
                          reinterpret_cast<LPARAM>(&request));
    if (length <= 0) return {};
    return std::string(request.pszText);
}

int ListView::ItemImage(int item, int column) const {
    LVITEMA request{};
    request.mask = LVIF_IMAGE;
    request.iItem = item;
    request.iSubItem = column;
    request.iImage = orvalink::kNoImage;
    if (!Send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request))) return orvalink::kNoImage;
    return request.iImage < 0 ? orvalink::kNoImage : request.iImage;
}

int ListView::SelectedIndex() const {
    return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::SelectIndex(int item) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = 0;
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    if (item < 0 || item >= Model().Count()) return;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
}

void ListView::ClearSelection() {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED;
    state.state = 0;
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
}

int ListView::FocusedIndex() const { return static_cast<int>(FocusedRow(Handle())); }

void ListView::EnsureVisible(int item) { Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE); }

int ListView::SelectedRow() const {
    int index = SelectedIndex();
    return index < 0 ? 0 : Model().Item(index).row;
}

void ListView::SetSmallImages(HIMAGELIST images) {
    Send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

void ListView::SetColors(int background, int text) {
    Send(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
    Send(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(background));
    Send(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text));
    InvalidateRect(Handle(), nullptr, TRUE);
}

int ListView::BackgroundColor() const { return static_cast<int>(Send(LVM_GETBKCOLOR)); }
int ListView::TextColor() const { return static_cast<int>(Send(LVM_GETTEXTCOLOR)); }

void ListView::FillDisplayInfo(LVITEMA& item) const {
    const orvalink::ListItem& source = Model().Item(item.iItem);
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::string& text = source.Text(item.iSubItem);
        lstrcpynA(item.pszText, text.c_str(), item.cchTextMax);
    }
    if (item.mask & LVIF_IMAGE) item.iImage = source.ImageOf(item.iSubItem);
}

// Typing in a virtual list asks its parent for the row to jump to; the
// control has no texts to search itself.
LRESULT ListView::FindItem(const NMHDR& header) const {
    const auto& find = reinterpret_cast<const NMLVFINDITEMA&>(header);
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    std::string text;
    if (header.code == LVN_ODFINDITEMW) {
        const auto* wide = reinterpret_cast<LPCWSTR>(find.lvfi.psz);
        const int size = WideCharToMultiByte(1252, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        if (size > 1) {
            text.resize(static_cast<std::size_t>(size));
            WideCharToMultiByte(1252, 0, wide, -1, text.data(), size, nullptr, nullptr);
            text.resize(static_cast<std::size_t>(size - 1));
        }
    } else {
        text = find.lvfi.psz;
    }
    return Model().FindItem(text, find.iStart, (find.lvfi.flags & LVFI_PARTIAL) != 0,
                            (find.lvfi.flags & LVFI_WRAP) != 0);
}

bool ListView::OnNotify(const NMHDR& header, LRESULT& result) {
    result = 0;
    switch (header.code) {
        case LVN_GETDISPINFOA: {
            auto& info = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header));
            FillDisplayInfo(info.item);
            return true;
        }
        case LVN_ODFINDITEMA:
        case LVN_ODFINDITEMW:
            result = FindItem(header);
            return true;
        case LVN_COLUMNCLICK:
            if (!onColumnClick) return false;
            onColumnClick(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
            return true;
        case NM_CLICK:
            if (!onClick) return false;
            onClick(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
            return true;
        case NM_DBLCLK:
            if (!onDoubleClick) return false;
            onDoubleClick(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
            return true;
        case LVN_KEYDOWN: {
            // Enter on a row opens what a double-click on it opens.
            if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey != VK_RETURN || !onDoubleClick) return false;
            if (const int item = SelectedIndex(); item >= 0) onDoubleClick(item);
            return true;
        }
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if ((change.uChanged & LVIF_STATE) && change.iItem >= 0 &&
                (change.uNewState & ~change.uOldState & LVIS_FOCUSED))
                focusedCaption_ = Model().Item(change.iItem).Caption();
            if (!onSelectionChange || !(change.uChanged & LVIF_STATE) ||
                !((change.uNewState ^ change.uOldState) & LVIS_SELECTED))
                return false;
            onSelectionChange(SelectedIndex());
            return true;
        }
        default:
            return false;
    }
}

}  // namespace winui
