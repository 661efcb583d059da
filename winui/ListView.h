// Report-style list view that shows a ListModel. The control runs in virtual
// (owner-data) mode: it keeps no texts of its own and asks for each visible
// cell, so filling thousands of rows costs one item-count message.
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

    // The items: the model is the list's contents; Refresh after changing it.
    void SetModel(orvalink::ListModel model);
    const orvalink::ListModel& Model() const { return model_; }
    orvalink::ListModel& MutableModel() { return model_; }
    void Refresh();  // clears the selection
    // Changes the model in place (a sort, say) and keeps the selected item selected.
    void UpdateModel(const std::function<void(orvalink::ListModel&)>& change);
    void Clear();
    int ItemCount() const;  // as the control reports it

    // Read back through the control (what it shows).
    std::string ItemText(int item, int column) const;
    int ItemImage(int item, int column) const;

    int SelectedIndex() const;  // -1 when none
    void SelectIndex(int item);  // -1 clears the selection
    void EnsureVisible(int item);
    // The data row of the selected item, 0 when nothing is selected.
    int SelectedRow() const;

    void SetSmallImages(HIMAGELIST images);

    std::function<void(int column)> onColumnClick;
    std::function<void(int item)> onDoubleClick;
    std::function<void(int item)> onSelectionChange;

protected:
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    void FillDisplayInfo(LVITEMA& item) const;
    std::vector<orvalink::ColumnSpec> columns_;
    orvalink::ListModel model_;
};

}  // namespace winui
