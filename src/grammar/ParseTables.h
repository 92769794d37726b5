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
  int16_t Number;      // the rule's number in the grammar file; actions are keyed by it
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
};

}  // namespace vc
