// The tree walker: depth first, children in text order, tolerating changes the visitor makes.
// It keeps its own stack, so deeply nested scripts cannot exhaust the C++ stack.
#pragma once

#include "process/OxBaseVisitor.h"

namespace vc {

class TTreeWalker {
 public:
  static constexpr int kMaxChildren = 32768;
  void Walk(TParseTreeNode* root, TBaseTreeNodeVisitor* visitor);

 private:
  void EnterInterior(TParseTreeNode* node);
  TBaseTreeNodeVisitor* visitor_ = nullptr;
  bool handlesEnter_ = false;
  bool handlesLeave_ = false;
  bool handlesTokens_ = true;
  bool treeChanged_ = false;
};

}  // namespace vc
