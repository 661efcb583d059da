// The contents of a tree view, built by portable code: nodes with a text, an
// image, a selected image, a data value and children, in display order.
// A reference returned by an Add stays valid until the next Add to the same
// list of siblings.
#pragma once

#include <string>
#include <vector>

#include "base/ListModel.h"

namespace orvalink {

struct TreeNode {
    std::string text;
    int image = kNoImage;
    int selectedImage = kNoImage;
    int data = 0;
    bool expanded = false;
    std::vector<TreeNode> children;

    TreeNode& AddChild(std::string childText, int childImage = kNoImage);
};

class TreeModel {
public:
    void Clear() { roots_.clear(); }
    // A root node whose selected image is its image.
    TreeNode& AddRoot(std::string text, int image = kNoImage);
    const std::vector<TreeNode>& Roots() const { return roots_; }
    std::vector<TreeNode>& Roots() { return roots_; }
    bool Empty() const { return roots_.empty(); }
    // Every node, roots and descendants.
    int NodeCount() const;
    void ExpandAll(bool expanded);
    // Expands the nodes above the given depth (0 = roots) and collapses the rest.
    void ExpandToDepth(int depth);

private:
    std::vector<TreeNode> roots_;
};

}  // namespace orvalink
