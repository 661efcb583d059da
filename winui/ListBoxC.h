// A multi-select list box whose horizontal scroll bar follows its widest
// line: every added line that is wider than the widest so far widens the
// scroll extent, and deleting the widest line measures the rest again (when
// SizeAfterDel is set). Del reports to the owner, which deletes the
// selected lines. Lines are measured with one tab stop at 32 dialog units.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "winui/Control.h"

namespace winui {

class TListBoxC : public ListBox {
public:
    ~TListBoxC() override;
    // sorted: the lines are kept in order by the control (LBS_SORT);
    // multiSelect: Shift and Ctrl select several lines.
    bool Create(HWND parent, int id, int x, int y, int width, int height, bool sorted = false,
                bool multiSelect = true);
    // Replaces every line and measures them afresh.
    void ShowLines(const std::vector<std::string>& lines);

    // Measure again when the widest line is deleted.
    bool SizeAfterDel = true;

    std::vector<int> SelectedIndexes() const;
    bool ItemSelected(int index) const;
    void SetItemSelected(int index, bool selected);
    void UnselectAllItems();
    // Deletes every selected line; returns their indexes as they were.
    std::vector<int> DeleteSelectedItems();
    // The horizontal extent now in force (the widest line measured).
    int HorizontalExtent() const { return maxExtent_; }
    // Width of a line in the control's font with its tab stop, plus an "X".
    int ItemTextWidth(const std::string& text) const;

    // Del pressed in the list.
    std::function<void()> onDelete;

private:
    static LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);
    void UpdateHorizontalExtent(const std::string& text);
    void RecalcHorizontalExtent();
    int maxExtent_ = 0;
};

}  // namespace winui
