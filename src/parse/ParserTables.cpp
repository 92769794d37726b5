#include "parse/ParserTables.h"

namespace vc {

TParserTables::TParserTables(const TParseTableLookup& lookup, const TParserTablesImage& image)
    : lookup_(lookup), steps_(lookup.Tables()), image_(image) {}

TParserTables::TParserTables(const TParseTableLookup& lookup) : lookup_(lookup), steps_(lookup.Tables()) {
  const TParseTables& t = lookup.Tables();
  passUpColumn_.assign(static_cast<size_t>(t.StateCount), -1);
  for (int32_t state = 0; state < t.StateCount; ++state) {
    int32_t reduction = lookup.DefaultReduction(state);
    if (reduction == 0) continue;
    const TRuleStep& step = steps_[-reduction];
    if (step.PassesUp) passUpColumn_[static_cast<size_t>(state)] = step.GotoColumn;
  }
  chainedGotos_.assign(lookup.GotoSlotCount(), -1);
  // Only the gotos the tables hold: every other slot stays without a target.
  for (int32_t state = 0; state < t.StateCount; ++state) {
    const TEntryRange& range = t.GotoRanges[state];
    for (int32_t i = range.First; i <= range.Last; ++i) {
      int32_t column = -1 - t.Gotos[i].Nonterminal;
      long slot = lookup.GotoSlot(state, column);
      int32_t target = lookup.GotoColumn(state, column);
      // A unit-rule cycle would be a grammar conflict; the bound only guards against a bad table.
      for (int guard = 0; target >= 0 && guard < t.StateCount; ++guard) {
        int16_t next = passUpColumn_[static_cast<size_t>(target)];
        if (next < 0) break;
        target = lookup.GotoColumn(state, next);
      }
      chainedGotos_[static_cast<size_t>(slot)] = static_cast<int16_t>(target);
    }
  }
  image_ = {chainedGotos_.data(), chainedGotos_.size(), passUpColumn_.data(), passUpColumn_.size()};
}

}  // namespace vc
