// Tree view that shows a TreeModel. Filling replaces every node in one batch
// (redraw off while the nodes go in); each node's data value is its item data.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "base/TreeModel.h"
#include "winui/Control.h"

namespace winui {

class TreeView : public Control {
public:
    bool Create(HWND parent, int id, int x, int y, int width, int height,
                DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                              TVS_SHOWSELALWAYS);

    // The caret goes back to the node it was on, found by the texts of its
    // path, or to the nearest of its parents still there and shown; a tree
    // that has the keys gets it on its first node otherwise, so the arrow
    // keys work at once.
    void Fill(const orvalink::TreeModel& model);
    // Background and text colours ($00BBGGRR), and as the control reports them.
    void SetColors(int background, int text);
    int BackgroundColor() const;
    int TextColor() const;
    void Clear();
    int NodeCount() const;

    // Navigation; nullptr where there is no such node.
    std::vector<HTREEITEM> Roots() const;
    std::vector<HTREEITEM> Children(HTREEITEM node) const;
    HTREEITEM Parent(HTREEITEM node) const;

    std::string NodeText(HTREEITEM node) const;
    int NodeImage(HTREEITEM node) const;
    int NodeSelectedImage(HTREEITEM node) const;
    int NodeData(HTREEITEM node) const;
    bool IsExpanded(HTREEITEM node) const;

    void Expand(HTREEITEM node, bool expanded);
    // Expands the nodes above the given depth (0 = roots) and collapses the rest.
    void ExpandToDepth(int depth);
    void ExpandAll() { ExpandToDepth(1 << 30); }
    void ScrollToTop();

    HTREEITEM Selected() const;
    void Select(HTREEITEM node);

    void SetImages(HIMAGELIST images);
    // The lines between nodes and at the roots, on or off together.
    void SetLines(bool shown);
    bool LinesShown() const;

    // The user chose a node: clicked it, or pressed Enter on the selected
    // one. The selection moved by the arrow keys, by the program, or by the
    // tree itself when it gets the focus chooses nothing.
    std::function<void(HTREEITEM node)> onNodeChosen;
    std::function<void()> onDoubleClick;

protected:
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    void Insert(HTREEITEM parent, const orvalink::TreeNode& node);
    // The texts from a root down to node; empty for none.
    std::vector<std::string> PathOf(HTREEITEM node) const;
    // The deepest node along the path of texts that is there and shown (its
    // parents expanded); nullptr when not even its root is there.
    HTREEITEM ShownNodeOn(const std::vector<std::string>& path) const;
    void ExpandBelow(HTREEITEM first, int depth, int limit);
    TVITEMA Query(HTREEITEM node, UINT mask, char* buffer = nullptr, int size = 0) const;
};

}  // namespace winui
