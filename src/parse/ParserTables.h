// What the parser needs of a grammar beside its parse tables: the rule steps, and gotos that
// already follow the default reductions by single-symbol rules that only pass their value up.
// Such a reduction pops the state the goto pushed and goes to from the same state below, so a
// chain of them depends only on that state and the first nonterminal; it changes neither the tree
// nor the stack depth, and no lookahead is read on the way, so the parse is the same with or
// without the detour.
#pragma once

#include <cstdint>
#include <vector>

#include "parse/OxTreeActions.h"
#include "parse/ParseTableLookup.h"

namespace vc {

class TParserTables {
 public:
  explicit TParserTables(const TParseTableLookup& lookup);
  // Views the arrays the build computed from the same tables; they outlive it.
  TParserTables(const TParseTableLookup& lookup, const TParserTablesImage& image);
  TParserTables(const TParserTables&) = delete;
  TParserTables& operator=(const TParserTables&) = delete;

  const TParserTablesImage& Image() const { return image_; }

  const TRuleSteps& Steps() const { return steps_; }
  // Per state: when its default reduction is such a rule, the goto column of the rule's
  // left-hand side (-1 otherwise). A shift into such a state goes on at once, like a goto.
  const int16_t* PassUpColumns() const { return image_.PassUpColumns; }
  // Where the goto from a state on a nonterminal column ends once the chain is followed (-1: none).
  int32_t ChainedGoto(int state, int column) const {
    long slot = lookup_.GotoSlot(state, column);
    return slot < 0 ? -1 : image_.ChainedGotos[static_cast<size_t>(slot)];
  }

 private:
  const TParseTableLookup& lookup_;
  TRuleSteps steps_;
  TParserTablesImage image_;
  // The arrays of tables built here; empty when they view the build's.
  std::vector<int16_t> chainedGotos_;  // same slots as the lookup's gotos
  std::vector<int16_t> passUpColumn_;
};

}  // namespace vc
