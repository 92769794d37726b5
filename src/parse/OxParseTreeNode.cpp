#include "parse/OxParseTreeNode.h"

#include <vector>

#include "parse/OxParseTreeNodeType.h"
#include "parse/OxSourceToken.h"
#include "util/Assertion.h"

namespace vc {

namespace {

// Pre-order walk of a subtree without recursion, so that deeply nested input cannot exhaust the
// C++ stack. The visitor returns false to stop the walk.
template <class Visit>
void PreOrder(TParseTreeNode* root, Visit&& visit) {
  std::vector<TParseTreeNode*> stack{root};
  while (!stack.empty()) {
    TParseTreeNode* n = stack.back();
    stack.pop_back();
    if (!visit(n)) return;
    for (size_t i = n->Children().Count(); i-- > 0;) stack.push_back(n->Children()[i]);
  }
}

}  // namespace

int TParseTreeNode::SolidTokenCount() const {
  if (IsLeaf()) return static_cast<const TSourceToken*>(this)->SolidTokenCount();
  int count = 0;
  PreOrder(const_cast<TParseTreeNode*>(this), [&count](TParseTreeNode* n) {
    if (n->IsLeaf() && static_cast<TSourceToken*>(n)->IsSolid()) ++count;
    return true;
  });
  return count;
}

TSourceToken* TParseTreeNode::FirstSolidToken() {
  if (IsLeaf()) return static_cast<TSourceToken*>(this)->FirstSolidToken();
  TParseTreeNode* first = FirstLeaf();
  if (first && static_cast<TSourceToken*>(first)->IsSolid()) return static_cast<TSourceToken*>(first);
  TSourceToken* found = nullptr;
  PreOrder(this, [&found](TParseTreeNode* n) {
    if (n->IsLeaf() && static_cast<TSourceToken*>(n)->IsSolid()) {
      found = static_cast<TSourceToken*>(n);
      return false;
    }
    return true;
  });
  return found;
}

bool TParseTreeNode::HasTokenIn(const TTokenTypeSet& tokenTypes) const {
  if (IsLeaf()) return static_cast<const TSourceToken*>(this)->HasTokenIn(tokenTypes);
  bool found = false;
  PreOrder(const_cast<TParseTreeNode*>(this), [&](TParseTreeNode* n) {
    if (n->IsLeaf() && tokenTypes.Contains(static_cast<TSourceToken*>(n)->TokenType)) {
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

bool TParseTreeNode::HasTokenIn(const TTokenTypeSet& tokenTypes, int depth) const {
  if (IsLeaf()) return static_cast<const TSourceToken*>(this)->HasTokenIn(tokenTypes, depth);
  if (depth <= 0) return false;
  for (TParseTreeNode* child : Children())
    if (child->HasTokenIn(tokenTypes, depth - 1)) return true;
  return false;
}

std::string TParseTreeNode::Describe() const {
  if (IsLeaf()) return static_cast<const TSourceToken*>(this)->Describe();
  return NodeTypeName(NodeType);
}

bool TParseTreeNode::HasNodeIn(const TNodeTypeSet& nodeTypes, int depth) const {
  if (nodeTypes.Contains(NodeType)) return true;
  if (depth <= 0) return false;
  for (TParseTreeNode* child : Children())
    if (child->HasNodeIn(nodeTypes, depth - 1)) return true;
  return false;
}

void TParseTreeNode::AddChild(TParseTreeNode* node) {
  if (!node) return;
  node->Parent = this;
  MutableChildren().Add(*Arena(), node);
}

void TParseTreeNode::InsertChild(int index, TParseTreeNode* node) {
  node->Parent = this;
  MutableChildren().Insert(*Arena(), static_cast<size_t>(index), node);
}

TParseTreeNode* TParseTreeNode::PriorSibling(const TParseTreeNode* child) const {
  int i = IndexOfChild(child);
  return i > 0 ? ChildNodes(i - 1) : nullptr;
}

TParseTreeNode* TParseTreeNode::NextSibling(const TParseTreeNode* child) const {
  int i = IndexOfChild(child);
  return (i >= 0 && i + 1 < ChildCount()) ? ChildNodes(i + 1) : nullptr;
}

bool TParseTreeNode::HasParentNode(const TNodeTypeSet& nodeTypes) const {
  for (const TParseTreeNode* n = this; n; n = n->Parent)
    if (nodeTypes.Contains(n->NodeType)) return true;
  return false;
}

bool TParseTreeNode::HasParentNode(const TNodeTypeSet& nodeTypes, int depth) const {
  const TParseTreeNode* n = this;
  for (int d = 0; n && d <= depth; ++d, n = n->Parent)
    if (nodeTypes.Contains(n->NodeType)) return true;
  return false;
}

TParseTreeNode* TParseTreeNode::GetParentNode(const TNodeTypeSet& nodeTypes) {
  for (TParseTreeNode* n = this; n; n = n->Parent)
    if (nodeTypes.Contains(n->NodeType)) return n;
  return nullptr;
}

bool TParseTreeNode::IsAfterTokenInNode(const TNodeTypeSet& nodeTypes, const TTokenTypeSet& tokenTypes) {
  TParseTreeNode* enclosing = GetParentNode(nodeTypes);
  if (!enclosing) return false;
  bool found = false;
  PreOrder(enclosing, [&](TParseTreeNode* n) {
    if (n == this) return false;
    if (n->IsLeaf() && tokenTypes.Contains(static_cast<TSourceToken*>(n)->TokenType)) {
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

TParseTreeNode* TParseTreeNode::FirstLeaf() {
  // Usually the first child's first leaf; the general walk is only needed past empty nodes.
  for (TParseTreeNode* n = this;;) {
    if (n->IsLeaf()) return n;
    if (n->Children().Empty()) break;
    n = n->Children()[0];
  }
  TParseTreeNode* found = nullptr;
  PreOrder(this, [&found](TParseTreeNode* n) {
    if (n->IsLeaf()) {
      found = n;
      return false;
    }
    return true;
  });
  return found;
}

TParseTreeNode* TParseTreeNode::LastLeaf() {
  for (TParseTreeNode* n = this;;) {
    if (n->IsLeaf()) return n;
    if (n->Children().Empty()) break;
    n = n->Children()[n->Children().Count() - 1];
  }
  // Mirror of FirstLeaf: children are taken from the last backwards.
  std::vector<TParseTreeNode*> stack{this};
  while (!stack.empty()) {
    TParseTreeNode* n = stack.back();
    stack.pop_back();
    if (n->IsLeaf()) return n;
    for (TParseTreeNode* child : n->Children()) stack.push_back(child);
  }
  return nullptr;
}

TParseTreeNode* TParseTreeNode::PriorLeafNode() {
  TParseTreeNode* node = this;
  for (;;) {
    TParseTreeNode* up = node;
    TParseTreeNode* sibling = up->Parent ? up->Parent->PriorSibling(up) : nullptr;
    while (!sibling) {
      up = up->Parent;
      if (!up || !up->Parent) return nullptr;
      sibling = up->Parent->PriorSibling(up);
    }
    if (sibling->ChildCount() > 0 || sibling->IsLeaf()) return sibling->LastLeaf();
    node = sibling;  // an interior node without children: look before it
  }
}

TParseTreeNode* TParseTreeNode::NextLeafNode() {
  Assert(Parent != nullptr, "Assertion failure", "Parse/OxParseTreeNode");
  TParseTreeNode* node = this;
  for (;;) {
    TParseTreeNode* up = node;
    TParseTreeNode* sibling = up->Parent ? up->Parent->NextSibling(up) : nullptr;
    while (!sibling) {
      up = up->Parent;
      if (!up || !up->Parent) return nullptr;
      sibling = up->Parent->NextSibling(up);
    }
    if (sibling->ChildCount() > 0 || sibling->IsLeaf()) return sibling->FirstLeaf();
    node = sibling;
  }
}

void TParseTreeNode::DetachChild(TParseTreeNode* child) {
  if (IsLeaf()) return;
  long i = children_.IndexOf(child);
  if (i >= 0) children_.RemoveAt(static_cast<size_t>(i));
}

void DestroyNode(TParseTreeNode* node) {
  if (!node) return;
  if (node->IsLeaf()) static_cast<TSourceToken*>(node)->ClearTrailing();
  else node->MutableChildren().Clear();
  if (node->Parent) node->Parent->DetachChild(node);
  node->Parent = nullptr;
}

}  // namespace vc
