/*
 * Wraps the tree-view control. It fills the control from a TreeModel by recursive insertion and
 * reads nodes back through TVM_GETITEMA queries made by Query, which returns defaults for a null
 * or unknown handle. Fill saves the caret as a path of node texts, rebuilds the tree with redraw
 * off, and restores the caret through ShownNodeOn. ExpandToDepth walks the tree setting each
 * parent expanded or collapsed by its depth. OnNotify turns mouse selection changes and Enter into
 * onNodeChosen, and double clicks into onDoubleClick.
 */
#include "winui/TreeView.h"

namespace winui {

bool TreeView::Create(HWND parent, int id, int x, int y, int width, int height, DWORD style) {
    return CreateControl(parent, id, WC_TREEVIEWA, "", WS_TABSTOP | style, WS_EX_CLIENTEDGE, x,
                         y, width, height);
}

void TreeView::Insert(HTREEITEM parent, const orvalink::TreeNode& node) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The control copies the text on insertion, so node.text only has to live for this call.
    insert.item.pszText = const_cast<char*>(node.text.c_str());
    insert.item.iImage = node.image;
    insert.item.iSelectedImage = node.selectedImage;
    insert.item.lParam = node.data;
    auto item = reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    // A failed insert skips the node's whole subtree.
    if (!item) return;
    for (const orvalink::TreeNode& child : node.children) Insert(item, child);
    // Children go in before Expand, since a node with no children has nothing to show expanded.
    if (node.expanded && !node.children.empty()) Expand(item, true);
}

std::vector<std::string> TreeView::PathOf(HTREEITEM node) const {
    std::vector<std::string> path;
    // Walks upward and prepends each text; the parent of a root is null, which ends the loop. Root
    // "A" with child "B" gives {"A","B"}, and a null node gives an empty path.
    for (; node; node = Parent(node)) path.insert(path.begin(), NodeText(node));
    return path;
}

HTREEITEM TreeView::ShownNodeOn(const std::vector<std::string>& path) const {
    HTREEITEM found = nullptr;
    for (const std::string& text : path) {
        // found starts null, and the null node's children are the roots, so the roots are always
        // searched; the walk stops below a collapsed node because its children are not shown.
        if (found && !IsExpanded(found)) break;
        HTREEITEM next = nullptr;
        for (HTREEITEM child : Children(found))
            if (NodeText(child) == text) {
                next = child;
                break;
            }
        if (!next) break;
        found = next;
    }
    return found;
}

void TreeView::Fill(const orvalink::TreeModel& model) {
    // The path is taken before the delete, because the item handles die with the items.
    const std::vector<std::string> caretPath = PathOf(Selected());
    Send(WM_SETREDRAW, FALSE);
    Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    for (const orvalink::TreeNode& root : model.Roots()) Insert(TVI_ROOT, root);
    HTREEITEM caret = ShownNodeOn(caretPath);
    // Only a tree that has the focus falls back to its first root; an unfocused tree is left with
    // no caret.
    if (!caret && Handle() && GetFocus() == Handle())
        caret = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_ROOT, 0));
    if (caret) Select(caret);
    Send(WM_SETREDRAW, TRUE);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TreeView::SetColors(int background, int text) {
    Send(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
    Send(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text));
}

int TreeView::BackgroundColor() const { return static_cast<int>(Send(TVM_GETBKCOLOR)); }
int TreeView::TextColor() const { return static_cast<int>(Send(TVM_GETTEXTCOLOR)); }
void TreeView::SetLines(bool shown) {
    // Both styles are set or cleared together.
    const LONG_PTR lines = TVS_HASLINES | TVS_LINESATROOT;
    const LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
    SetWindowLongPtrA(Handle(), GWL_STYLE, shown ? (style | lines) : (style & ~lines));
    InvalidateRect(Handle(), nullptr, TRUE);
}

bool TreeView::LinesShown() const { return (GetWindowLongPtrA(Handle(), GWL_STYLE) & TVS_HASLINES) != 0; }

void TreeView::Clear() { Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }

int TreeView::NodeCount() const { return static_cast<int>(Send(TVM_GETCOUNT)); }

std::vector<HTREEITEM> TreeView::Roots() const { return Children(nullptr); }

std::vector<HTREEITEM> TreeView::Children(HTREEITEM node) const {
    std::vector<HTREEITEM> out;
    auto child = reinterpret_cast<HTREEITEM>(
        node ? Send(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(node))
             : Send(TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (child) {
        out.push_back(child);
        child = reinterpret_cast<HTREEITEM>(
            Send(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)));
    }
    return out;
}

HTREEITEM TreeView::Parent(HTREEITEM node) const {
    return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(node)));
}

TVITEMA TreeView::Query(HTREEITEM node, UINT mask, char* buffer, int size) const {
    TVITEMA item{};
    // TVIF_HANDLE is always added so the control uses hItem to find the node.
    item.mask = mask | TVIF_HANDLE;
    item.hItem = node;
    item.pszText = buffer;
    item.cchTextMax = size;
    item.iImage = orvalink::kNoImage;
    item.iSelectedImage = orvalink::kNoImage;
    // On a null node or a failed query the defaults are restored, so callers get kNoImage, data 0,
    // no state bits and empty text.
    if (!node || !Send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) {
        item.iImage = item.iSelectedImage = orvalink::kNoImage;
        item.lParam = 0;
        item.state = 0;
        if (buffer && size > 0) buffer[0] = '\0';
    }
    return item;
}

std::string TreeView::NodeText(HTREEITEM node) const {
    char buffer[1024] = {};
    // At most 1023 characters come back, leaving room for the terminator.
    Query(node, TVIF_TEXT, buffer, sizeof(buffer));
    return buffer;
}

int TreeView::NodeImage(HTREEITEM node) const { return Query(node, TVIF_IMAGE).iImage; }
int TreeView::NodeSelectedImage(HTREEITEM node) const {
    return Query(node, TVIF_SELECTEDIMAGE).iSelectedImage;
}
int TreeView::NodeData(HTREEITEM node) const { return static_cast<int>(Query(node, TVIF_PARAM).lParam); }

bool TreeView::IsExpanded(HTREEITEM node) const {
    TVITEMA item = Query(node, TVIF_STATE);
    return (item.state & TVIS_EXPANDED) != 0;
}

void TreeView::Expand(HTREEITEM node, bool expanded) {
    Send(TVM_EXPAND, expanded ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(node));
}

void TreeView::ExpandBelow(HTREEITEM parent, int depth, int limit) {
    for (HTREEITEM node : Children(parent)) {
        // Leaves are skipped; depth counts from 0 at the roots, and a node at depth d is expanded
        // when d < limit. ExpandToDepth(1) expands the roots and collapses their children. The
        // recursion also runs below collapsed nodes, so deeper parents are collapsed as well.
        if (Children(node).empty()) continue;
        Expand(node, depth < limit);
        ExpandBelow(node, depth + 1, limit);
    }
}

void TreeView::ExpandToDepth(int depth) {
    Send(WM_SETREDRAW, FALSE);
    ExpandBelow(nullptr, 0, depth);
    Send(WM_SETREDRAW, TRUE);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TreeView::ScrollToTop() {
    auto first = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_ROOT, 0));
    // TVGN_FIRSTVISIBLE scrolls the first root to the top without moving the caret.
    if (first) Send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(first));
}

HTREEITEM TreeView::Selected() const {
    return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CARET, 0));
}

void TreeView::Select(HTREEITEM node) { Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node)); }

void TreeView::SetImages(HIMAGELIST images) {
    Send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
}

bool TreeView::OnNotify(const NMHDR& header, LRESULT& result) {
    result = 0;
    if (header.code == TVN_SELCHANGEDA && onNodeChosen) {
        const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
        // Only mouse-driven changes reach onNodeChosen; other selection changes are still reported
        // as handled.
        if (change.action == TVC_BYMOUSE) onNodeChosen(change.itemNew.hItem);
        return true;
    }
    if (header.code == TVN_KEYDOWN && onNodeChosen && reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey == VK_RETURN) {
        if (HTREEITEM node = Selected()) onNodeChosen(node);
        return true;
    }
    if (header.code == NM_DBLCLK && onDoubleClick) {
        onDoubleClick();
        return true;
    }
    return false;
}

}  // namespace winui
