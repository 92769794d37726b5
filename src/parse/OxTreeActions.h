// Runs the tree-building actions that the grammar file gives its rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grammar/ParseTables.h"
#include "parse/TreeArena.h"

namespace vc {

class TParseTreeNode;

// Where the statement-list root goes when a rule creates it.
struct TTreeBuildState {
  TTreeArena* Arena = nullptr;
  TParseTreeNode* Root = nullptr;
};

// No rule of the grammar has more symbols than this.
constexpr int kMaxRuleLength = 32;

// What a reduction by one rule (numbered as in the tables) does, looked up once for the parser.
struct TRuleStep {
  int16_t Number = 0;  // in the grammar file
  int16_t Length = 0;
  int16_t GotoColumn = 0;  // the left-hand side's column in the goto table
  TRuleAction Action{TActionKind::Pass, 0, 0, 0};
  const TTokenRetype* Retypes = nullptr;  // Action.RetypeCount of them
  bool PassesUp = false;  // a single value passed up unchanged: the parser needs no action
};

class TRuleSteps {
 public:
  explicit TRuleSteps(const TParseTables& tables);
  const TRuleStep& operator[](int32_t rule) const { return steps_[static_cast<size_t>(rule)]; }

 private:
  std::vector<TRuleStep> steps_;
};

// Runs the action of a rule over its right-hand side's values ($1 is values[0]) and returns the
// rule's value (a node, a token, or null).
TParseTreeNode* RunRuleAction(const TRuleStep& step, TParseTreeNode* const* values, TTreeBuildState& state);

}  // namespace vc
