#include "parse/ParseTableLookup.h"

namespace vc {

TParseTableLookup::TParseTableLookup(const TParseTables& tables) : tables_(tables) {
  for (int32_t i = 1; i <= tables.ActionCount; ++i)
    if (tables.Actions[i].Token >= tokenLimit_) tokenLimit_ = tables.Actions[i].Token + 1;
  states_.assign(static_cast<size_t>(tables.StateCount), TStateInfo{0, -1});
  int32_t rows = 0;
  for (int32_t s = 0; s < tables.StateCount; ++s) {
    const TEntryRange& r = tables.ActionRanges[s];
    states_[static_cast<size_t>(s)].DefaultReduction = tables.DefaultReductions[s];
    if (r.Last - r.First + 1 > kLinearLimit) states_[static_cast<size_t>(s)].DenseRow = rows++;
  }
  dense_.assign(static_cast<size_t>(rows) * static_cast<size_t>(tokenLimit_), kDenseNone);
  for (int32_t s = 0; s < tables.StateCount; ++s) {
    int32_t row = states_[static_cast<size_t>(s)].DenseRow;
    if (row < 0) continue;
    const TEntryRange& r = tables.ActionRanges[s];
    // Walk backwards so that the first entry for a token is the one that stays.
    for (int32_t i = r.Last; i >= r.First; --i)
      dense_[static_cast<size_t>(row) * static_cast<size_t>(tokenLimit_) + static_cast<size_t>(tables.Actions[i].Token)] =
          static_cast<int16_t>(tables.Actions[i].Action);
  }
  gotos_.assign(static_cast<size_t>(tables.StateCount) * static_cast<size_t>(tables.NonterminalCount), -1);
  for (int32_t s = 0; s < tables.StateCount; ++s) {
    const TEntryRange& r = tables.GotoRanges[s];
    for (int32_t i = r.Last; i >= r.First; --i)
      gotos_[static_cast<size_t>(s) * static_cast<size_t>(tables.NonterminalCount) +
             static_cast<size_t>(-1 - tables.Gotos[i].Nonterminal)] = static_cast<int16_t>(tables.Gotos[i].Target);
  }
}

const TParseTableLookup& TParseTableLookup::Sql() {
  static const TParseTableLookup lookup(SqlParseTables);
  return lookup;
}

}  // namespace vc
