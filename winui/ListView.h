// Report-style list view that shows a ListModel owned by a portable page.
// The control runs in virtual (owner-data) mode: it keeps no texts of its
// own and asks the model for each visible cell, so filling thousands of rows
// costs one item-count message. Whoever changes the model tells the control.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ColumnSpec.h"
#include "base/ListModel.h"
#include "winui/Control.h"

namespace winui {

class ListView : public Control {
public:
    ListView() = default;
    ~ListView() override;
    bool Create(HWND parent, int id, int x, int y, int width, int height,
                DWORD style = LVS_SINGLESEL | LVS_SHOWSELALWAYS);

    // Columns: replaces all existing ones.
    void SetColumns(const std::vector<orvalink::ColumnSpec>& columns);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const orvalink::ColumnSpec& Column(int index) const;
    void SetColumnCaption(int index, const std::string& caption);
    std::string ColumnCaption(int index) const;  // as the control shows it
    void SetColumnAlignment(int index, int format);  // LVCFMT_LEFT, _RIGHT, _CENTER
    // Widths below the column's minimum are raised to it.
    void SetColumnWidth(int index, int width);
    int ColumnWidth(int index) const;
    std::vector<int> ColumnWidths() const;
    void SetColumnWidths(const std::vector<int>& widths);

    // The items: the control shows the given model, which must outlive it
    // (or be replaced first); nullptr shows nothing.
    void ShowModel(const orvalink::ListModel* model);
    const orvalink::ListModel& Model() const;
    // The model's contents were replaced: shows them with no selection. The
    // focus mark stays on its item (found again by its caption) when that
    // is still there; a list that has the keys shows the mark at once, else
    // on its first row shown.
    void Refresh();
    // Runs reorder, which reorders the model (a sort, say), and keeps the
    // selected row selected.
    void Reorder(const std::function<void()>& reorder);
    int ItemCount() const;  // as the control reports it

    // Read back through the control (what it shows).
    std::string ItemText(int item, int column) const;
    int ItemImage(int item, int column) const;

    int SelectedIndex() const;  // -1 when none
    void SelectIndex(int item);  // -1 clears the selection and the focus mark
    // Clears the selection but leaves the focus mark where it is, so the
    // arrow keys go on from that row.
    void ClearSelection();
    int FocusedIndex() const;  // the row with the focus mark, -1 when none
    void EnsureVisible(int item);
    // One item of the model changed in place: draws it again.
    void RedrawItem(int item);
    // The data row of the selected item, 0 when nothing is selected.
    int SelectedRow() const;

    void SetSmallImages(HIMAGELIST images);
    // Background and text colours ($00BBGGRR), and as the control reports them.
    void SetColors(int background, int text);
    int BackgroundColor() const;
    int TextColor() const;

    std::function<void(int column)> onColumnClick;
    std::function<void(int item)> onClick;  // item -1: a click beside the items
    // A double-click on an item, or Enter on the selected one.
    std::function<void(int item)> onDoubleClick;
    std::function<void(int item)> onSelectionChange;
    // The focus left the list for next (nullptr: for no window of this thread).
    std::function<void(HWND next)> onExit;

protected:
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    // Redrawing on again after a batch of column changes made without it
    // (each would lay out the header and scroll bars again), and a repaint.
    void RedrawAgain();
    void FillDisplayInfo(LVITEMA& item) const;
    LRESULT FindItem(const NMHDR& header) const;
    std::vector<orvalink::ColumnSpec> columns_;
    const orvalink::ListModel* model_ = nullptr;
    // The first row shown while the list's size changes, -1 otherwise.
    LRESULT topBeforeResize_ = -1;
    // The caption of the item that last took the focus mark: a refill finds
    // it again, as the model has changed by the time the list is told.
    std::string focusedCaption_;
};

}  // namespace winui
