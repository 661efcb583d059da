/*
 * Extends ListBox with a subclass procedure that keeps the horizontal scroll extent equal to the
 * widest line measured, plus helpers for multi-selection. Every LB_ADDSTRING or LB_INSERTSTRING,
 * wherever it comes from, widens maxExtent_ once the control has accepted the line.
 * LB_DELETESTRING measures the line before it goes and, if it was the widest, measures all
 * remaining lines again. The subclass carries this object's pointer, so it is installed in Create
 * and removed in the destructor under the same id, 1.
 */
#include "winui/ListBoxC.h"

#include <commctrl.h>

#include "winui/Guard.h"
#include "winui/Pixdlg.h"
#include "winui/Subclass.h"

namespace winui {

TListBoxC::~TListBoxC() {
    if (Handle()) winui::RemoveSubclass(Handle(), &Subclass, 1);
}

bool TListBoxC::Create(HWND parent, int id, int x, int y, int width, int height, bool sorted, bool multiSelect) {
    const DWORD style = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | WS_HSCROLL | (sorted ? LBS_SORT : 0) |
                        (multiSelect ? LBS_EXTENDEDSEL : 0);
    if (!ListBox::Create(parent, id, x, y, width, height, style)) return false;
    winui::InstallSubclass(Handle(), &Subclass, 1, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

void TListBoxC::ShowLines(const std::vector<std::string>& lines) {
    Clear();
    maxExtent_ = 0;
    // The subclass does not watch for the list being emptied, so the extent is reset by hand
    // before the lines are added back.
    Send(LB_SETHORIZONTALEXTENT, 0);
    for (const std::string& line : lines) Add(line);
}

std::vector<int> TListBoxC::SelectedIndexes() const {
    std::vector<int> indexes;
    // A single-selection list answers LB_GETSELCOUNT with LB_ERR, so its one selected index is
    // used instead.
    if (!(GetWindowLongA(Handle(), GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL))) {
        if (SelectedIndex() >= 0) indexes.push_back(SelectedIndex());
        return indexes;
    }
    const LRESULT count = Send(LB_GETSELCOUNT);
    if (count <= 0) return indexes;
    indexes.resize(static_cast<std::size_t>(count));
    const LRESULT got = Send(LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(indexes.data()));
    // got is LB_ERR (-1) on failure, which leaves the vector empty.
    indexes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return indexes;
}

bool TListBoxC::ItemSelected(int index) const { return Send(LB_GETSEL, static_cast<WPARAM>(index)) > 0; }

void TListBoxC::SetItemSelected(int index, bool selected) {
    Send(LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

// An index of -1 applies the change to every line.
void TListBoxC::UnselectAllItems() { Send(LB_SETSEL, FALSE, -1); }

std::vector<int> TListBoxC::DeleteSelectedItems() {
    const std::vector<int> selected = SelectedIndexes();
    // From the last, so the lines still to go keep their indexes.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) Remove(*it);
    return selected;
}

int TListBoxC::ItemTextWidth(const std::string& text) const {
    HDC dc = GetDC(Handle());
    if (!dc) return 0;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
    // 32 dialog units in pixels, the one tab stop the width is measured with.
    const int tabStop = static_cast<int>(DialogUnitsToPixels(32));
    const DWORD extent = GetTabbedTextExtentA(dc, text.c_str(), static_cast<int>(text.size()), 1, &tabStop);
    SIZE x{};
    GetTextExtentPoint32A(dc, "X", 1, &x);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    // The low word of the extent is the width; the extra "X" leaves a margin so the last character
    // is not cut off at the right edge.
    return LOWORD(extent) + x.cx;
}

void TListBoxC::UpdateHorizontalExtent(const std::string& text) {
    const int width = ItemTextWidth(text);
    // The extent only grows here: narrower lines leave it alone, which is why deleting the widest
    // line needs a full measurement.
    if (width <= maxExtent_) return;
    maxExtent_ = width;
    Send(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(maxExtent_));
}

void TListBoxC::RecalcHorizontalExtent() {
    maxExtent_ = 0;
    const int count = Count();
    for (int i = 0; i < count; ++i) UpdateHorizontalExtent(ItemText(i));
    // When no line measured wider than 0, nothing was sent in the loop, so the old extent is
    // cleared here.
    if (maxExtent_ == 0) Send(LB_SETHORIZONTALEXTENT, 0);
}

LRESULT CALLBACK TListBoxC::Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TListBoxC*>(data);
    LRESULT result = 0;
    bool handled = false;
    Guarded("list box", [&] {
        switch (msg) {
            case LB_ADDSTRING:
            case LB_INSERTSTRING: {
                result = winui::CallNextSubclass(hwnd, msg, wParam, lParam);
                handled = true;
                // result is the new line's index, or negative when the control refused it; only
                // accepted lines widen the extent.
                if (result >= 0 && lParam) self->UpdateHorizontalExtent(reinterpret_cast<const char*>(lParam));
                break;
            }
            case LB_DELETESTRING: {
                // With SizeAfterDel off, the message goes on to the control without any measuring.
                if (!self->SizeAfterDel) break;
                const std::string text = self->ItemText(static_cast<int>(wParam));
                // Measured while the line still exists; a line exactly as wide as the extent
                // counts as the widest, so a tie also triggers the full measurement.
                const bool widest = self->ItemTextWidth(text) == self->maxExtent_;
                result = winui::CallNextSubclass(hwnd, msg, wParam, lParam);
                handled = true;
                if (result != LB_ERR && widest) self->RecalcHorizontalExtent();
                break;
            }
            case WM_KEYDOWN:
                if (wParam == VK_DELETE && self->onDelete) {
                    self->onDelete();
                    // Del is swallowed when the owner handles it; otherwise the control sees it.
                    handled = true;
                }
                break;
            default: break;
        }
    });
    // Anything the switch leaves unhandled goes to the next procedure unchanged.
    return handled ? result : winui::CallNextSubclass(hwnd, msg, wParam, lParam);
}

}  // namespace winui
