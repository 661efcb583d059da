// The contents of one report list, built by portable code and shown by the
// list view: rows of texts (column 0 is the caption), an image for the row,
// optional images for the other columns and the data-table row behind it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvalink {

inline constexpr int kNoImage = -1;

struct ListItem {
    std::vector<std::string> texts;  // texts[0] is the caption
    int image = kNoImage;            // image of the caption column
    std::vector<int> columnImages;   // images of columns 1.., kNoImage for none
    int row = 0;                     // row of the data table the item shows (from 1), 0 for none

    // Text of a column; a column the item does not have is empty.
    const std::string& Text(int column) const;
    // The first column with text: what names the item to the user, as
    // lists whose first column shows only a picture have it in the next.
    const std::string& Caption() const;
    // Image of a column (0 is the item's image); kNoImage when it has none.
    int ImageOf(int column) const;
    void SetColumnImage(int column, int imageIndex);
};

class ListModel {
public:
    void Clear() { items_.clear(); }
    void Reserve(std::size_t count) { items_.reserve(count); }
    ListItem& Add(ListItem item) {
        items_.push_back(std::move(item));
        return items_.back();
    }
    // Adds an item from its texts; the rest can be set on the returned item.
    ListItem& Add(std::vector<std::string> texts, int image = kNoImage, int row = 0);

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    // Items by index; an index out of range gives an empty item.
    const ListItem& Item(int index) const;
    ListItem* MutableItem(int index);
    const std::vector<ListItem>& Items() const { return items_; }
    std::vector<ListItem>& Items() { return items_; }

    const std::string& Text(int index, int column) const { return Item(index).Text(column); }
    // Index of the first item that shows the given data row, -1 when none.
    int IndexOfRow(int row) const;
    // Type-to-find: the first item from start on whose caption starts with
    // (partial) or equals text, ASCII case ignored; with wrap the search goes
    // on from the top (see ListItem::Caption). -1 when none.
    int FindItem(std::string_view text, int start, bool partial, bool wrap) const;

private:
    std::vector<ListItem> items_;
};

}  // namespace orvalink
