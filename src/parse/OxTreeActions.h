// The tree-building action of every grammar rule, keyed by the rule's number in the grammar file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grammar/ParseTables.h"
#include "parse/TreeArena.h"

namespace vc {

class TParseTreeNode;

enum class TActionKind : uint8_t {
  Pass,           // the single symbol's value becomes the rule's value
  Null,           // an empty rule: no value
  NewNode,        // a node of the rule's type over all values
  Append,         // the first value is a node: the others are attached to it
  StatementList,  // the first statement of the script
  Call,           // a function call: a "Decode Function" node when the name is DECODE
  DecodeName,     // DECODE used as a name: retyped, then passed on
};

struct TRuleAction {
  TActionKind Kind;
  uint8_t NodeType;
};

TRuleAction RuleActionOf(int ruleNumber);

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
  TRuleAction Action{TActionKind::Pass, 0};
  bool Retypes = false;  // some keyword of the rule gets a token type of its own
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

// Checks the action table against the grammar: every empty rule is Null and only those, every
// rule of two or more symbols makes or extends a node. Returns an empty text when all is well.
std::string CheckRuleActions();

}  // namespace vc
