#include <gtest/gtest.h>

#include "parse/Language.h"
#include "parse/ParseTableLookup.h"

namespace vc {
namespace {

// What the lookup must agree with: the first entry of the state's range that names the symbol.
int32_t LinearAction(const TParseTables& t, int state, int token) {
  const TEntryRange& r = t.ActionRanges[state];
  for (int32_t i = r.First; i <= r.Last; ++i)
    if (t.Actions[i].Token == token) return t.Actions[i].Action;
  return TParseTableLookup::kNoAction;
}

int32_t LinearGoto(const TParseTables& t, int state, int nonterminal) {
  const TEntryRange& r = t.GotoRanges[state];
  for (int32_t i = r.First; i <= r.Last; ++i)
    if (t.Gotos[i].Nonterminal == nonterminal) return t.Gotos[i].Target;
  return -1;
}

void ExpectAgreesEverywhere(const TParseTables& t) {
  TParseTableLookup lookup(t);
  int tokenLimit = 0;
  for (int32_t i = 1; i <= t.ActionCount; ++i) tokenLimit = std::max(tokenLimit, t.Actions[i].Token + 1);
  for (int s = 0; s < t.StateCount; ++s) {
    for (int token = -2; token < tokenLimit + 3; ++token)
      ASSERT_EQ(lookup.Action(s, token), LinearAction(t, s, token)) << "state " << s << " token " << token;
    for (int n = -1; n >= -t.NonterminalCount; --n)
      ASSERT_EQ(lookup.Goto(s, n), LinearGoto(t, s, n)) << "state " << s << " nonterminal " << n;
  }
}

TEST(ParseTableLookup, AgreesWithTheFirstMatchScanOnEveryStateAndSymbol) {
  ExpectAgreesEverywhere(CoreLanguage().Tables());
  ExpectAgreesEverywhere(OracleLanguage().Tables());
}

TEST(ParseTableLookup, FirstEntryWinsAndEmptyStatesHaveNothing) {
  // State 0 names token 5 twice and nonterminal -1 twice; state 1 has no entries; state 2 shares
  // columns with state 0, so their rows must not be confused where they overlap.
  static const TActionEntry actions[] = {{0, 0}, {5, 2}, {7, -1}, {5, 1}, {0, 0}, {5, -2}, {9, 1}};
  static const TEntryRange actionRanges[] = {{1, 3}, {1, 0}, {4, 6}};
  static const TGotoEntry gotos[] = {{0, 0}, {-1, 2}, {-1, 1}, {-2, 0}};
  static const TEntryRange gotoRanges[] = {{1, 2}, {1, 0}, {3, 3}};
  static const int32_t defaults[] = {0, 0, 0};
  const TParseTables t = {3, 0, 6, 3, actions, actionRanges, gotos, gotoRanges, defaults, nullptr, 2, nullptr, nullptr, nullptr, nullptr, 0, 0};
  TParseTableLookup lookup(t);
  EXPECT_EQ(lookup.Action(0, 5), 2);
  EXPECT_EQ(lookup.Goto(0, -1), 2);
  EXPECT_EQ(lookup.Action(1, 5), TParseTableLookup::kNoAction);
  EXPECT_EQ(lookup.Goto(1, -2), -1);
  EXPECT_EQ(lookup.Action(2, 0), 0);
  EXPECT_EQ(lookup.Action(2, 7), TParseTableLookup::kNoAction);
  ExpectAgreesEverywhere(t);
}

}  // namespace
}  // namespace vc
