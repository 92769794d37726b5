// Fast lookups over the generated parse tables. A state's action for a token is the first of its
// entries with that token; the lookup gives the same answer through a direct index.
//
// The direct tables are stored by column: while the parser reduces, the lookahead token stays the
// same, so successive lookups fall on the few cache lines of that token's column instead of on a
// new row each time. Only states that have gotos get a goto row.
//
// Tokens share a column when their actions agree in every state. A shift to the token's own usual
// target state (a keyword taken as a name goes to the same state wherever a name may stand) is kept
// as "shift to the token's own state", so that keywords that differ only in that target share a
// column too: a grammar with hundreds of keywords usable as names keeps a compact table.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "grammar/ParseTables.h"
#include "parse/LanguageImage.h"

namespace vc {

class TParseTableLookup {
 public:
  static constexpr int32_t kNoAction = INT32_MIN;

  explicit TParseTableLookup(const TParseTables& tables);
  // Views the arrays the build computed from the same tables; they outlive it.
  TParseTableLookup(const TParseTables& tables, const TParseTableLookupImage& image);
  TParseTableLookup(const TParseTableLookup&) = delete;
  TParseTableLookup& operator=(const TParseTableLookup&) = delete;

  const TParseTableLookupImage& Image() const { return image_; }

  const TParseTables& Tables() const { return tables_; }
  // > 0 shift, < 0 reduce by -rule, 0 accept, kNoAction none.
  int32_t Action(int state, int token) const {
    int32_t row = image_.States[static_cast<size_t>(state)].DenseRow;
    if (row >= 0) {
      if (token < 0 || token >= image_.TokenLimit) return kNoAction;
      const TLookupTokenColumn& c = image_.Columns[static_cast<size_t>(token)];
      int16_t a = image_.Dense[c.Offset + static_cast<size_t>(row)];
      if (a == kDenseOwnShift) return c.OwnTarget;
      return a == kDenseNone ? kNoAction : a;
    }
    const TEntryRange& r = tables_.ActionRanges[state];
    for (int32_t i = r.First; i <= r.Last; ++i)
      if (tables_.Actions[i].Token == token) return tables_.Actions[i].Action;
    return kNoAction;
  }
  int32_t DefaultReduction(int state) const { return image_.States[static_cast<size_t>(state)].DefaultReduction; }
  // Target state of the goto on a nonterminal (negative number), or -1.
  int32_t Goto(int state, int nonterminal) const { return GotoColumn(state, -1 - nonterminal); }
  // The same with the nonterminal's column (0 for -1, 1 for -2, ...).
  int32_t GotoColumn(int state, int column) const {
    long slot = GotoSlot(state, column);
    return slot < 0 ? -1 : image_.Gotos[static_cast<size_t>(slot)];
  }
  // Where the goto of a state on a nonterminal column is kept (-1: the state has no gotos), so
  // that a table of the same shape can hold something else per goto.
  long GotoSlot(int state, int column) const {
    int32_t row = image_.States[static_cast<size_t>(state)].GotoRow;
    if (row < 0) return -1;
    return static_cast<long>(static_cast<size_t>(column) * image_.GotoRows + static_cast<size_t>(row));
  }
  size_t GotoSlotCount() const { return image_.GotoCount; }
  size_t DenseEntryCount() const { return image_.DenseCount; }

 private:
  static constexpr int16_t kDenseNone = INT16_MIN;
  static constexpr int16_t kDenseOwnShift = INT16_MIN + 1;
  static constexpr int kLinearLimit = 8;  // states with more entries get a direct row
  const TParseTables& tables_;
  TParseTableLookupImage image_;
  // The arrays of a lookup built here; empty when it views the build's.
  std::vector<TLookupStateInfo> states_;
  std::vector<TLookupTokenColumn> columns_;
  std::vector<int16_t> dense_;
  std::vector<int16_t> gotos_;
};

}  // namespace vc
