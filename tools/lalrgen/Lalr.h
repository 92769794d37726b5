// LALR(1) parse tables: the canonical LR(0) automaton, lookaheads by the DeRemer-Pennello
// relations, shift/reduce resolution by precedence, default reductions and the fixed entry order.
#pragma once

#include <string>
#include <vector>

#include "Grammar.h"

namespace lalrgen {

struct Action {
  int Token;
  int Value;  // > 0 shift to that state, < 0 reduce by rule index -Value, 0 accept
};

struct Conflict {
  enum class Kind { ShiftReduce, ReduceReduce } Type;
  int State;
  int Token;
  int Rule;       // the reduction involved (rule index)
  int OtherRule;  // reduce/reduce: the rule that was kept
  bool WithoutPrecedence;
  std::string Resolution;  // "shift", "reduce", "error", "reduce by the earlier rule"
};

struct State {
  std::vector<int> Kernel;                      // items
  std::vector<std::pair<int, int>> Transitions;  // (symbol, target state)
  std::vector<Action> Actions;                  // after resolution and compression, in entry order
  std::vector<std::pair<int, int>> Gotos;       // (nonterminal symbol, target), by nonterminal
  int DefaultReduction = 0;                     // 0 or -rule index
  std::vector<int> ErrorTokens;                 // tokens made errors by a non-associative level
};

struct Automaton {
  std::vector<State> States;
  std::vector<Conflict> Conflicts;
  int ShiftReduce = 0;
  int ShiftReduceWithoutPrecedence = 0;
  int ReduceReduce = 0;
  // Items are numbered: item = ItemBase[rule] + dot.
  std::vector<int> ItemBase;
  std::vector<int> ItemRule;
  std::vector<int> ItemDot;

  int ActionEntries() const;
  int GotoEntries() const;
  int LargestState() const;
};

Automaton BuildLalr(const Grammar& g);

// Empty when the conflicts are exactly those the grammar's %expect declares (none when it has no
// %expect); else what differs.
std::string ConflictMismatch(const Grammar& g, const Automaton& a);

}  // namespace lalrgen
