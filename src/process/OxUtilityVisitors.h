// The small passes the pipeline runs between the formatting processes: positions, nesting
// counters, moving comments and blanks into the tree, and merging white space.
#pragma once

#include "parse/NestingLevelList.h"
#include "process/OxBaseVisitor.h"

namespace vc {

// Stamps every token with its column (XPos), line (YPos) and index among the solid tokens of its
// line (SolidIndex).
class TVisitSetXY : public TBaseTreeNodeVisitor {
 public:
  bool VisitToken(TSourceToken* token) override;
  int32_t X = 1;
  int32_t Y = 1;
  int32_t SolidCount = 0;
};

// Stamps every token with the running nesting counters.
class TVisitSetNestings : public TBaseTreeNodeVisitor {
 public:
  TVisitSetNestings() {
    HandlesEnter = true;
    HandlesLeave = true;
  }
  void EnterNode(TParseTreeNode* node) override;
  void LeaveNode(TParseTreeNode* node) override;
  bool VisitToken(TSourceToken* token) override;
  bool Summary(std::string& text) override;
  TNestingLevelList Levels;
};

// Moves the comments, blanks and line breaks the parser filed after each token into the tree,
// right after that token.
class TRawParsetree : public TSwitchableVisitor {
 public:
  TRawParsetree() { HandlesEnter = true; }
  // Expands the trailing lists of a node's tokens in one pass over its children, so that a node
  // with very many children costs time linear in their number.
  void EnterNode(TParseTreeNode* node) override;
  bool VisitActiveToken(TSourceToken* token) override;
  bool IsWanted() override { return true; }
};

// Removes empty white-space tokens and merges adjacent white-space tokens.
class TVisitStripEmptySpace : public TBaseTreeNodeVisitor {
 public:
  bool VisitToken(TSourceToken* token) override;
};

}  // namespace vc
