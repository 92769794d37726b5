#include "process/OxVisitTree.h"

#include <vector>

#include "parse/OxSourceToken.h"
#include "util/Assertion.h"

namespace vc {

void TTreeWalker::EnterInterior(TParseTreeNode* node) {
  if (handlesEnter_) visitor_->EnterNode(node);
  if (node->ChildCount() > kMaxChildren)
    throw std::runtime_error("Too many child nodes " + std::to_string(node->ChildCount()));
}

void TTreeWalker::Walk(TParseTreeNode* root, TBaseTreeNodeVisitor* visitor) {
  Assert(root != nullptr && visitor != nullptr, "Assertion failure", "Process/OxVisitTree");
  visitor_ = visitor;
  visitor->WalkRoot = root;
  handlesEnter_ = visitor->HandlesEnter;
  handlesLeave_ = visitor->HandlesLeave;
  handlesTokens_ = visitor->HandlesTokens;
  treeChanged_ = false;

  if (root->IsLeaf()) {
    if (handlesTokens_) treeChanged_ = visitor->VisitToken(static_cast<TSourceToken*>(root));
    return;
  }
  struct Frame {
    TParseTreeNode* Node;
    int Index;
  };
  std::vector<Frame> stack;
  EnterInterior(root);
  stack.push_back({root, 0});
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.Index >= f.Node->ChildCount()) {
      TParseTreeNode* done = f.Node;
      stack.pop_back();
      if (handlesLeave_) visitor->LeaveNode(done);
      if (!stack.empty()) ++stack.back().Index;  // an interior child never reports a change
      continue;
    }
    TParseTreeNode* child = f.Node->ChildNodes(f.Index);
    if (!child->IsLeaf()) {
      EnterInterior(child);
      stack.push_back({child, 0});
      continue;
    }
    treeChanged_ = handlesTokens_ ? visitor->VisitToken(static_cast<TSourceToken*>(child)) : false;
    if (treeChanged_) {
      treeChanged_ = false;
      // A removed child has left its parent: what moved into its place is next, and there is
      // nothing to search for.
      if (child->Parent == f.Node) {
        int j = f.Node->IndexOfChild(child);
        if (j >= 0) f.Index = j + 1;
      }
    } else {
      ++f.Index;
    }
  }
}

}  // namespace vc
