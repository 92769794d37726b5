#include "parse/OxTreeActions.h"

#include <stdexcept>
#include <string>

#include "grammar/ParseTables.h"
#include "parse/OxParseTreeNodeType.h"
#include "parse/OxSourceToken.h"
#include "util/Assertion.h"

namespace vc {

namespace {

void RetypeToken(TParseTreeNode* value, uint8_t tokenType) {
  if (value && value->IsLeaf()) static_cast<TSourceToken*>(value)->TokenType = tokenType;
}

void ApplyRetypes(const TRuleStep& step, TParseTreeNode* const* values) {
  for (const TTokenRetype* r = step.Retypes; r != step.Retypes + step.Action.RetypeCount; ++r)
    RetypeToken(values[r->Position], r->TokenType);
}

// A node over the values, null ones left out; its child list is made at its final length at once.
TParseTreeNode* NewNodeOver(TTreeArena& arena, uint16_t nodeType, TParseTreeNode* const* values, int length) {
  auto* node = arena.Make<TParseTreeNode>(arena, nodeType);
  TParseTreeNode* children[kMaxRuleLength];
  size_t count = 0;
  for (int i = 0; i < length; ++i) {
    if (TParseTreeNode* child = values[i]) {
      child->Parent = node;
      children[count++] = child;
    }
  }
  node->MutableChildren().Assign(arena, children, count);
  return node;
}

}  // namespace

TRuleSteps::TRuleSteps(const TParseTables& tables) : steps_(static_cast<size_t>(tables.RuleCount) + 1) {
  for (int32_t r = 1; r <= tables.RuleCount; ++r) {
    TRuleStep& step = steps_[static_cast<size_t>(r)];
    step.Number = tables.Rules[r].Number;
    step.Length = tables.Rules[r].Length;
    step.GotoColumn = static_cast<int16_t>(-1 - tables.Rules[r].Lhs);
    step.Action = tables.RuleActions[r];
    step.Retypes = tables.Retypes + step.Action.FirstRetype;
    step.PassesUp = step.Action.Kind == TActionKind::Pass && step.Length == 1 && step.Action.RetypeCount == 0;
    if (step.Length > kMaxRuleLength) throw std::length_error("grammar: a rule is longer than the tree actions allow");
  }
}

TParseTreeNode* RunRuleAction(const TRuleStep& step, TParseTreeNode* const* values, TTreeBuildState& state) {
  const int length = step.Length;
  switch (step.Action.Kind) {
    case TActionKind::Null:
      return nullptr;
    case TActionKind::Pass:
      ApplyRetypes(step, values);
      return length > 0 ? values[0] : nullptr;
    case TActionKind::NewNode:
      ApplyRetypes(step, values);
      return NewNodeOver(*state.Arena, step.Action.NodeType, values, length);
    case TActionKind::Call: {
      TParseTreeNode* name = values[0];
      bool decode = name && name->IsLeaf() && static_cast<TSourceToken*>(name)->TokenType == tkSqlDecode;
      return NewNodeOver(*state.Arena, decode ? ntDecodeFunction : ntExpression, values, length);
    }
    case TActionKind::StatementList: {
      if (length == 1) {
        // The first statement; an empty one makes no list yet.
        if (!values[0]) return nullptr;
        TParseTreeNode* list = NewNodeOver(*state.Arena, ntMultipleStatements, values, length);
        state.Root = list;
        return list;
      }
      // A further statement. The list is missing when the script began with an empty statement.
      TParseTreeNode* list = values[0];
      if (!list) {
        list = state.Arena->Make<TParseTreeNode>(*state.Arena, ntMultipleStatements);
        state.Root = list;
      }
      for (int i = 1; i < length; ++i) list->AddChild(values[i]);
      return list;
    }
    case TActionKind::Append: {
      TParseTreeNode* list = values[0];
      Assert(list != nullptr, "A list to append to", "Parse/OxTreeActions");
      for (int i = 1; i < length; ++i) list->AddChild(values[i]);
      return list;
    }
  }
  return nullptr;
}

}  // namespace vc
