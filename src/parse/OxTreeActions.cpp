#include "parse/OxTreeActions.h"

#include <array>
#include <stdexcept>
#include <string>

#include "grammar/ParseTables.h"
#include "parse/OxParseTreeNodeType.h"
#include "parse/OxSourceToken.h"
#include "parse/ParseTableLookup.h"

namespace vc {

namespace {

constexpr int kMaxRule = 1000;

struct NodeRange {
  int First;
  int Last;
  uint8_t NodeType;
};

// The rules whose action makes a node, with the node's type.
constexpr NodeRange kNewNode[] = {
    {108, 108, ntIdentifier},
    {229, 230, ntType},
    {324, 330, ntExpression}, {349, 392, ntExpression}, {400, 419, ntExpression}, {421, 421, ntExpression},
    {423, 425, ntExpression}, {427, 427, ntExpression}, {429, 436, ntExpression}, {438, 438, ntExpression},
    {38, 45, ntUndefinedStructure}, {50, 53, ntUndefinedStructure}, {56, 56, ntUndefinedStructure},
    {58, 61, ntUndefinedStructure}, {64, 64, ntUndefinedStructure}, {70, 73, ntUndefinedStructure},
    {75, 75, ntUndefinedStructure}, {78, 78, ntUndefinedStructure}, {80, 80, ntUndefinedStructure},
    {86, 86, ntUndefinedStructure}, {88, 88, ntUndefinedStructure}, {90, 90, ntUndefinedStructure},
    {100, 102, ntUndefinedStructure}, {105, 106, ntUndefinedStructure}, {115, 115, ntUndefinedStructure},
    {117, 118, ntUndefinedStructure}, {129, 130, ntUndefinedStructure}, {162, 166, ntUndefinedStructure},
    {205, 206, ntUndefinedStructure}, {210, 211, ntUndefinedStructure}, {213, 219, ntUndefinedStructure},
    {221, 221, ntUndefinedStructure}, {223, 223, ntUndefinedStructure}, {225, 228, ntUndefinedStructure},
    {231, 232, ntUndefinedStructure}, {234, 235, ntUndefinedStructure}, {241, 241, ntUndefinedStructure},
    {243, 254, ntUndefinedStructure}, {256, 257, ntUndefinedStructure}, {259, 260, ntUndefinedStructure},
    {262, 264, ntUndefinedStructure}, {266, 274, ntUndefinedStructure}, {276, 276, ntUndefinedStructure},
    {280, 286, ntUndefinedStructure}, {308, 316, ntUndefinedStructure}, {321, 323, ntUndefinedStructure},
    {393, 393, ntUndefinedStructure}, {395, 398, ntUndefinedStructure}, {442, 442, ntUndefinedStructure},
    {452, 452, ntUndefinedStructure}, {461, 462, ntUndefinedStructure},
    {28, 31, ntSelectStatement},
    {20, 21, ntSelectWithParens},
    {124, 125, ntUpdateStatement},
    {131, 134, ntDeleteStatement},
    {155, 155, ntCreateIndexStatement},
    {167, 171, ntCreateViewStatement},
    {173, 174, ntDropTableStatement},
    {175, 176, ntDropIndexStatement},
    {177, 178, ntDropViewStatement},
    {179, 180, ntCommitStatement},
    {181, 183, ntRollbackStatement},
    {184, 184, ntSavePointStatement},
    {82, 82, ntFromClause},
    {110, 110, ntWhereClause},
    {66, 66, ntGroupClause},
    {68, 68, ntHavingClause},
    {55, 55, ntSortClause},
    {34, 36, ntHierarchialQueryClause},
    {498, 502, ntConst},
    {475, 479, ntResTarget},
    {481, 489, ntResTargetExpr},
    {474, 474, ntTargetList},
    {333, 333, ntExpressionList}, {439, 439, ntExpressionList},
    {91, 95, ntJoinExpression},
    {32, 32, ntIntoClause},
    {84, 84, ntFromList},
    {466, 466, ntAttribute},
    {467, 467, ntAttributes},
    {455, 456, ntInExpression},
    {96, 99, ntAliasClause},
    {458, 458, ntCaseExpression},
    {460, 460, ntCaseExpressionWhenClause},
    {137, 145, ntCreateTable},
    {148, 148, ntTableElement},
    {151, 152, ntColumnDef}, {154, 154, ntColumnDef},
    {185, 185, ntColumnConstraint},
    {188, 194, ntColumnConstraintElement},
    {195, 198, ntConstraintAttr},
    {199, 199, ntTableConstraint},
    {201, 204, ntConstraintElement},
    {112, 112, ntInsertStatement},
    {120, 120, ntColumnList}, {122, 122, ntColumnList},
    {121, 121, ntColumnElement},
};

constexpr int kAppend[] = {2,   23,  24,  57,  65,  81,  83,  119, 128, 147, 153, 161,
                           331, 332, 394, 440, 441, 457, 459, 468, 469, 470, 473};

constexpr int kNull[] = {17,  33,  37,  47,  49,  54,  62,  67,  69,  74,  76,  77,  79,  104, 111, 123,
                         146, 158, 172, 207, 212, 224, 233, 255, 258, 261, 265, 275, 277, 443, 463, 465};

constexpr int kDecodeKeywordRule = 539;
constexpr int kStatementListRule = 3;
constexpr int kCallRule = 428;

// Keywords that the actions give a token type of their own: (rule, position from 1, type).
struct Retype {
  int Rule;
  int Position;
  uint8_t TokenType;
};
constexpr Retype kRetypes[] = {
    {28, 1, tkSqlSelect},    {82, 1, tkSqlFrom},      {110, 1, tkSqlWhere},    {66, 1, tkSqlGroup},
    {68, 1, tkSqlHaving},    {55, 1, tkSqlOrder},     {29, 2, tkSqlUnion},     {29, 3, tkSqlUnionAll},
    {30, 2, tkSqlIntersect}, {31, 2, tkSqlMinus},     {458, 1, tkSqlCase},     {458, 5, tkSqlEnd},
    {461, 1, tkSqlWhen},     {461, 3, tkSqlThen},     {462, 1, tkSqlElse},
};

struct ActionTable {
  std::array<TRuleAction, kMaxRule + 1> Row{};
  ActionTable() {
    for (auto& r : Row) r = {TActionKind::Pass, 0};
    for (const auto& range : kNewNode)
      for (int n = range.First; n <= range.Last; ++n) Row[static_cast<size_t>(n)] = {TActionKind::NewNode, range.NodeType};
    for (int n : kAppend) Row[static_cast<size_t>(n)] = {TActionKind::Append, 0};
    for (int n : kNull) Row[static_cast<size_t>(n)] = {TActionKind::Null, 0};
    Row[kStatementListRule] = {TActionKind::StatementList, ntMultipleStatements};
    Row[kCallRule] = {TActionKind::Call, ntExpression};
    Row[kDecodeKeywordRule] = {TActionKind::DecodeName, 0};
  }
};

const ActionTable& Actions() {
  static const ActionTable table;
  return table;
}

void RetypeToken(TParseTreeNode* value, uint8_t tokenType) {
  if (value && value->IsLeaf()) static_cast<TSourceToken*>(value)->TokenType = tokenType;
}

bool HasRetypes(int ruleNumber) {
  for (const auto& r : kRetypes)
    if (r.Rule == ruleNumber) return true;
  return false;
}

void ApplyRetypes(int ruleNumber, TParseTreeNode* const* values, int length) {
  for (const auto& r : kRetypes)
    if (r.Rule == ruleNumber && r.Position <= length) RetypeToken(values[r.Position - 1], r.TokenType);
}

// A node over the values, null ones left out; its child list is made at its final length at once.
TParseTreeNode* NewNodeOver(TTreeArena& arena, uint8_t nodeType, TParseTreeNode* const* values, int length) {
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

TRuleAction RuleActionOf(int ruleNumber) {
  if (ruleNumber < 0 || ruleNumber > kMaxRule) return {TActionKind::Pass, 0};
  return Actions().Row[static_cast<size_t>(ruleNumber)];
}

TRuleSteps::TRuleSteps(const TParseTables& tables) : steps_(static_cast<size_t>(tables.RuleCount) + 1) {
  for (int32_t r = 1; r <= tables.RuleCount; ++r) {
    TRuleStep& step = steps_[static_cast<size_t>(r)];
    step.Number = tables.Rules[r].Number;
    step.Length = tables.Rules[r].Length;
    step.GotoColumn = static_cast<int16_t>(-1 - tables.Rules[r].Lhs);
    step.Action = RuleActionOf(step.Number);
    step.Retypes = HasRetypes(step.Number);
    if (step.Length > kMaxRuleLength) throw std::length_error("grammar: a rule is longer than the tree actions allow");
  }
}

TParseTreeNode* RunRuleAction(const TRuleStep& step, TParseTreeNode* const* values, TTreeBuildState& state) {
  const int length = step.Length;
  switch (step.Action.Kind) {
    case TActionKind::Null:
      return nullptr;
    case TActionKind::Pass:
      return length > 0 ? values[0] : nullptr;
    case TActionKind::DecodeName:
      RetypeToken(values[0], tkSqlDecode);
      return values[0];
    case TActionKind::NewNode:
      if (step.Retypes) ApplyRetypes(step.Number, values, length);
      return NewNodeOver(*state.Arena, step.Action.NodeType, values, length);
    case TActionKind::Call: {
      TParseTreeNode* name = values[0];
      bool decode = name && name->IsLeaf() && static_cast<TSourceToken*>(name)->TokenType == tkSqlDecode;
      return NewNodeOver(*state.Arena, decode ? ntDecodeFunction : ntExpression, values, length);
    }
    case TActionKind::StatementList: {
      TParseTreeNode* statement = values[0];
      if (!statement) return nullptr;
      TParseTreeNode* list = NewNodeOver(*state.Arena, ntMultipleStatements, values, length);
      state.Root = list;
      return list;
    }
    case TActionKind::Append: {
      TParseTreeNode* list = values[0];
      if (!list) {
        // Only the statement list can be missing here: the script began with an empty statement.
        list = state.Arena->Make<TParseTreeNode>(*state.Arena, ntMultipleStatements);
        if (step.Number == 2) state.Root = list;
      }
      for (int i = 1; i < length; ++i) list->AddChild(values[i]);
      return list;
    }
  }
  return nullptr;
}

std::string CheckRuleActions() {
  const TParseTables& t = SqlParseTables;
  std::string problems;
  for (int32_t r = 1; r <= t.RuleCount; ++r) {
    int number = t.Rules[r].Number;
    int length = t.Rules[r].Length;
    TActionKind kind = RuleActionOf(number).Kind;
    if ((length == 0) != (kind == TActionKind::Null))
      problems += "rule " + std::to_string(number) + ": empty rules and only those have no value\n";
    if (length >= 2 && kind != TActionKind::NewNode && kind != TActionKind::Append && kind != TActionKind::Call)
      problems += "rule " + std::to_string(number) + ": a rule of several symbols must make or extend a node\n";
    if (kind == TActionKind::DecodeName && length != 1)
      problems += "rule " + std::to_string(number) + ": DECODE as a name is a single keyword\n";
  }
  return problems;
}

}  // namespace vc
