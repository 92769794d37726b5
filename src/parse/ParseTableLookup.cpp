#include "parse/ParseTableLookup.h"

#include <stdexcept>

namespace vc {

TParseTableLookup::TParseTableLookup(const TParseTables& tables) : tables_(tables) {
  for (int32_t i = 1; i <= tables.ActionCount; ++i)
    if (tables.Actions[i].Token >= tokenLimit_) tokenLimit_ = tables.Actions[i].Token + 1;
  states_.assign(static_cast<size_t>(tables.StateCount), TStateInfo{0, -1, -1});
  for (int32_t s = 0; s < tables.StateCount; ++s) {
    TStateInfo& info = states_[static_cast<size_t>(s)];
    info.DefaultReduction = tables.DefaultReductions[s];
    const TEntryRange& r = tables.ActionRanges[s];
    if (r.Last - r.First + 1 > kLinearLimit) info.DenseRow = static_cast<int16_t>(denseRows_++);
    const TEntryRange& g = tables.GotoRanges[s];
    if (g.Last >= g.First) info.GotoRow = static_cast<int16_t>(gotoRows_++);
  }
  if (denseRows_ > INT16_MAX || gotoRows_ > INT16_MAX) throw std::length_error("parse tables too large for the lookup");

  dense_.assign(denseRows_ * static_cast<size_t>(tokenLimit_), kDenseNone);
  gotos_.assign(gotoRows_ * static_cast<size_t>(tables.NonterminalCount), -1);
  for (int32_t s = 0; s < tables.StateCount; ++s) {
    const TStateInfo& info = states_[static_cast<size_t>(s)];
    // Walk backwards so that the first entry for a symbol is the one that stays.
    if (info.DenseRow >= 0) {
      const TEntryRange& r = tables.ActionRanges[s];
      for (int32_t i = r.Last; i >= r.First; --i)
        dense_[static_cast<size_t>(tables.Actions[i].Token) * denseRows_ + static_cast<size_t>(info.DenseRow)] =
            static_cast<int16_t>(tables.Actions[i].Action);
    }
    if (info.GotoRow >= 0) {
      const TEntryRange& g = tables.GotoRanges[s];
      for (int32_t i = g.Last; i >= g.First; --i)
        gotos_[static_cast<size_t>(-1 - tables.Gotos[i].Nonterminal) * gotoRows_ + static_cast<size_t>(info.GotoRow)] =
            static_cast<int16_t>(tables.Gotos[i].Target);
    }
  }
}


}  // namespace vc
