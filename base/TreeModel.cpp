/*
 * Builds and walks the tree behind TreeModel. AddRoot and AddChild both go through one helper that
 * appends a node whose selected image equals its image. NodeCount and the expand calls recurse
 * from the roots through every level.
 */
#include "base/TreeModel.h"

#include <utility>

namespace orvalink {
namespace {
int CountNodes(const std::vector<TreeNode>& nodes) {
    int count = 0;
    for (const TreeNode& node : nodes) count += 1 + CountNodes(node.children);
    return count;
}

void Expand(std::vector<TreeNode>& nodes, int depth, int limit) {
    for (TreeNode& node : nodes) {
        // Roots are depth 0. With a limit of 1 the roots open and their children close.
        // ExpandAll(false) passes 0 and closes everything, and every node below is still visited.
        node.expanded = depth < limit;
        Expand(node.children, depth + 1, limit);
    }
}

// A node whose selected image is its image, appended to a list of siblings.
TreeNode& Append(std::vector<TreeNode>& siblings, std::string text, int image) {
    // emplace_back may reallocate the sibling vector, which is why earlier references into it do
    // not survive.
    TreeNode& node = siblings.emplace_back();
    node.text = std::move(text);
    node.image = image;
    node.selectedImage = image;
    return node;
}

}  // namespace

TreeNode& TreeNode::AddChild(std::string childText, int childImage) {
    return Append(children, std::move(childText), childImage);
}

TreeNode& TreeModel::AddRoot(std::string text, int image) { return Append(roots_, std::move(text), image); }

int TreeModel::NodeCount() const { return CountNodes(roots_); }

void TreeModel::ExpandAll(bool expanded) { Expand(roots_, 0, expanded ? 1 << 30 : 0); }

void TreeModel::ExpandToDepth(int depth) { Expand(roots_, 0, depth); }

}  // namespace orvalink
