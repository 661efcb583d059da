/*
 * Gives list items and the model bounds-checked accessors: out-of-range columns and indexes yield
 * a shared empty string, an empty item, kNoImage or null instead of failing. FindItem runs
 * type-to-find over the items' captions from a given index, optionally wrapping to the top.
 */
#include "base/ListModel.h"

#include "base/TextUtils.h"

namespace orvalink {
namespace {
// A function-local static, so references returned for missing columns stay valid for the program's
// life.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
}  // namespace

const std::string& ListItem::Text(int column) const {
    if (column < 0 || column >= static_cast<int>(texts.size())) return EmptyText();
    return texts[static_cast<std::size_t>(column)];
}

const std::string& ListItem::Caption() const {
    // Skips empty leading columns: texts {"", "EDDF"} give "EDDF", and an item with no text gives
    // the empty string.
    for (const std::string& text : texts)
        if (!text.empty()) return text;
    return EmptyText();
}

int ListItem::ImageOf(int column) const {
    if (column == 0) return image;
    // Column k above 0 is stored at columnImages[k-1]; columns past the vector's end have no
    // image.
    if (column < 1 || column > static_cast<int>(columnImages.size())) return kNoImage;
    return columnImages[static_cast<std::size_t>(column - 1)];
}

void ListItem::SetColumnImage(int column, int imageIndex) {
    if (column == 0) {
        image = imageIndex;
        return;
    }
    // Negative columns are ignored.
    if (column < 1) return;
    // Grows only as far as needed and fills the gap with kNoImage: setting column 3 on an empty
    // vector gives {kNoImage, kNoImage, imageIndex}.
    if (static_cast<int>(columnImages.size()) < column)
        columnImages.resize(static_cast<std::size_t>(column), kNoImage);
    columnImages[static_cast<std::size_t>(column - 1)] = imageIndex;
}

ListItem& ListModel::Add(std::vector<std::string> texts, int image, int row) {
    ListItem item;
    item.texts = std::move(texts);
    item.image = image;
    item.row = row;
    return Add(std::move(item));
}

const ListItem& ListModel::Item(int index) const {
    static const ListItem empty;
    // A bad index returns one shared empty item, so callers can read its texts without a check.
    if (index < 0 || index >= Count()) return empty;
    return items_[static_cast<std::size_t>(index)];
}

ListItem* ListModel::MutableItem(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return &items_[static_cast<std::size_t>(index)];
}

int ListModel::IndexOfRow(int row) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].row == row) return i;
    return -1;
}

int ListModel::FindItem(std::string_view text, int start, bool partial, bool wrap) const {
    const int count = Count();
    if (count == 0 || text.empty()) return -1;
    // An out-of-range start begins the search at the top.
    if (start < 0 || start >= count) start = 0;
    auto matches = [&](const ListItem& item) {
        const std::string& caption = item.Caption();
        // Items without any caption text never match, even in partial mode.
        if (caption.empty()) return false;
        if (partial)
            return caption.size() >= text.size() && SameText(std::string_view(caption).substr(0, text.size()), text);
        return SameText(caption, text);
    };
    // Without wrap, only the items from start to the end are tried. With wrap, each item is tried
    // once: for count 5 and start 3, the order is 3, 4, 0, 1, 2.
    const int span = wrap ? count : count - start;
    for (int step = 0; step < span; ++step) {
        const int index = (start + step) % count;
        if (matches(items_[static_cast<std::size_t>(index)])) return index;
    }
    return -1;
}

}  // namespace orvalink
