// The parse tables of a grammar, as lalrgen writes them. Entry and rule numbers are 1-based:
// element 0 of each numbered array is unused.
#pragma once

#include <cstdint>

namespace vc {

struct TActionEntry {
  int32_t Token;
  int32_t Action;  // > 0 shift to that state, < 0 reduce by rule -Action, 0 accept
};

struct TGotoEntry {
  int32_t Nonterminal;  // negative
  int32_t Target;
};

struct TEntryRange {
  int32_t First;  // First > Last when the state has no entries
  int32_t Last;
};

struct TRuleInfo {
  int16_t Length;
  int32_t Lhs;         // nonterminal number, negative
  int16_t Number;      // the rule's number in the grammar file (0 when it has none)
};

// The tree action of a rule, as the grammar file gives it.
enum class TActionKind : uint8_t {
  Pass,           // the single symbol's value becomes the rule's value
  Null,           // an empty rule: no value
  NewNode,        // a node of the rule's type over all values
  Append,         // the first value is a node: the others are attached to it
  StatementList,  // the first statement of the script
  Call,           // a function call: a "Decode Function" node when the name is DECODE
};

struct TRuleAction {
  TActionKind Kind;
  uint16_t NodeType;     // for NewNode
  uint16_t FirstRetype;  // index into the retypes; RetypeCount of them belong to the rule
  uint16_t RetypeCount;
};

// A token of the rule's right-hand side that gets a token type of its own on reduction.
struct TTokenRetype {
  uint16_t Position;  // 0-based
  uint8_t TokenType;
};

struct TParseTables {
  int32_t StateCount;
  int32_t RuleCount;
  int32_t ActionCount;
  int32_t GotoCount;
  const TActionEntry* Actions;        // [1..ActionCount]
  const TEntryRange* ActionRanges;    // [0..StateCount-1]
  const TGotoEntry* Gotos;            // [1..GotoCount]
  const TEntryRange* GotoRanges;      // [0..StateCount-1]
  const int32_t* DefaultReductions;   // [0..StateCount-1]: 0 or -rule
  const TRuleInfo* Rules;             // [1..RuleCount]
  int32_t NonterminalCount;
  const char* const* NonterminalNames;  // [0..NonterminalCount-1] for nonterminal -1-i
  const char* const* RuleTexts;         // [1..RuleCount] "lhs: rhs", for traces
  const TRuleAction* RuleActions;       // [1..RuleCount]
  const TTokenRetype* Retypes;
  int32_t ExpectedShiftReduce;          // as the grammar declares them
  int32_t ExpectedReduceReduce;
};

}  // namespace vc
