// Two languages in one process: the core dialect and a tiny one generated from its own grammar
// file, with a keyword and a scanner rule of its own. Checks must not see each other.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "parse/Language.h"
#include "parse/ParseTableLookup.h"
#include "parse/ParserTables.h"
#include "process/Korvex.h"
#include "support/ParseHelpers.h"

namespace vc {

extern const TParseTables TinyParseTables;

namespace {

TLanguageDefinition TinyDefinition() {
  {
    TLanguageDefinition d{"tiny", "Tiny", &TinyParseTables,
                          std::vector<KeywordEntry>(SqlKeywords, SqlKeywords + SqlKeywordCount), CoreScanRules()};
    d.Keywords.push_back({"MERGE", kwMERGE});
    auto self = d.ScanRules.begin();
    while (std::string_view(self->Name) != "self character") ++self;
    d.ScanRules.insert(self, {"bind variable", In(scNormal), R"re(:[A-Za-z][A-Za-z0-9_]*)re", TScanActionKind::Code,
                              BIND_VARIABLE});
    return d;
  }
}

const TLanguage& Tiny() {
  static const TLanguage tiny(TinyDefinition());
  return tiny;
}

// Everything a check says about a text: outcome, errors with places and expected names, tree.
std::string Check(const TLanguage& language, const std::string& text) {
  TKorvex k;
  k.Language = &language;
  k.CheckOnly = true;
  k.SqlBytes = text;
  k.Parse();
  std::string out = std::to_string(static_cast<int>(k.Outcome));
  for (const auto& e : k.SyntaxErrors) {
    out += "\n" + std::to_string(e.Line) + ":" + std::to_string(e.Column) + "-" + std::to_string(e.EndLine) + ":" +
           std::to_string(e.EndColumn) + " " + e.TokenText + " / " + e.Message;
  }
  return out + "\n" + testing::ShowTree(k.Root);
}

const std::string kCoreText = "SELECT a, b FROM t WHERE x = 1;\nSELECT :b FROM t;\nMERGE t";
const std::string kTinyText = "SELECT a, :b, 3;\nMERGE t;\nSELECT FROM";

TEST(Language, EachLanguageReadsItsOwnVocabularyAndGrammar) {
  EXPECT_EQ(Check(Tiny(), "SELECT a, :b, 3;\nMERGE t"),
            "0\nmultiple statements(Select statement(SELECT Expression list(a , :b , 3)) ; undefined structure(MERGE t))");
  std::string tinyErrors = Check(Tiny(), kTinyText);
  EXPECT_NE(tinyErrors.find("3:8-3:12 FROM / "), std::string::npos) << tinyErrors;
  // In core, MERGE is a name and ":b" two tokens.
  std::string core = Check(CoreLanguage(), kCoreText);
  EXPECT_NE(core.find("2:8-2:9 : / "), std::string::npos) << core;
  EXPECT_NE(core.find("3:1-3:6 MERGE / "), std::string::npos) << core;
  // The tiny grammar's expected names include its own keyword.
  EXPECT_NE(Check(Tiny(), "FROM").find("SELECT MERGE"), std::string::npos);
  EXPECT_EQ(FindLanguage("core"), &CoreLanguage());
  EXPECT_EQ(FindLanguage("tiny"), nullptr);
}

TEST(Language, ChecksInTwoLanguagesAlternatelyAndAtOnceAgreeWithChecksAlone) {
  const std::string core = Check(CoreLanguage(), kCoreText);
  const std::string tiny = Check(Tiny(), kTinyText);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(Check(CoreLanguage(), kCoreText), core);
    ASSERT_EQ(Check(Tiny(), kTinyText), tiny);
  }
  auto run = [](const TLanguage* language, const std::string* text, const std::string* expected, int* mismatches) {
    for (int i = 0; i < 200; ++i)
      if (Check(*language, *text) != *expected) ++*mismatches;
  };
  int coreMismatches = 0, tinyMismatches = 0;
  std::thread a(run, &CoreLanguage(), &kCoreText, &core, &coreMismatches);
  std::thread b(run, &Tiny(), &kTinyText, &tiny, &tinyMismatches);
  a.join();
  b.join();
  EXPECT_EQ(coreMismatches, 0);
  EXPECT_EQ(tinyMismatches, 0);
}

}  // namespace
}  // namespace vc

namespace vc {

namespace {

template <class T>
bool SameArray(const T* a, const T* b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

// The built-in languages start with arrays the build computed; they must be exactly what the
// language would compute from its definition now.
TEST(Language, BuiltInArraysEqualTheOnesComputedFromTheDefinition) {
  for (const std::string& name : LanguageNames()) {
    SCOPED_TRACE(name);
    const TLanguage& built = *FindLanguage(name);
    TLanguage computed(name == "core" ? CoreDefinition() : OracleDefinition());

    const TLexAutomatonImage& a = built.Automaton().Image();
    const TLexAutomatonImage& b = computed.Automaton().Image();
    ASSERT_EQ(a.StateCount, b.StateCount);
    ASSERT_EQ(a.ClassCount, b.ClassCount);
    ASSERT_EQ(a.StayRowCount, b.StayRowCount);
    EXPECT_TRUE(SameArray(a.Transitions, b.Transitions, a.StateCount * static_cast<size_t>(a.ClassCount)));
    EXPECT_TRUE(SameArray(a.AcceptRules, b.AcceptRules, a.StateCount));
    EXPECT_TRUE(SameArray(a.HasTransitions, b.HasTransitions, a.StateCount));
    EXPECT_TRUE(SameArray(a.LoopRows, b.LoopRows, a.StateCount));
    EXPECT_TRUE(SameArray(a.StayBytes, b.StayBytes, a.StayRowCount * 256));
    EXPECT_TRUE(SameArray(a.ByteClasses, b.ByteClasses, 256));
    EXPECT_TRUE(SameArray(a.EntryStates, b.EntryStates, kImageStartConditions));

    const TParseTableLookupImage& l = built.Lookup().Image();
    const TParseTableLookupImage& m = computed.Lookup().Image();
    ASSERT_EQ(l.StateCount, m.StateCount);
    ASSERT_EQ(l.TokenLimit, m.TokenLimit);
    ASSERT_EQ(l.DenseCount, m.DenseCount);
    ASSERT_EQ(l.GotoCount, m.GotoCount);
    EXPECT_EQ(l.DenseRows, m.DenseRows);
    EXPECT_EQ(l.GotoRows, m.GotoRows);
    for (size_t s = 0; s < l.StateCount; ++s) {
      EXPECT_EQ(l.States[s].DefaultReduction, m.States[s].DefaultReduction);
      EXPECT_EQ(l.States[s].DenseRow, m.States[s].DenseRow);
      EXPECT_EQ(l.States[s].GotoRow, m.States[s].GotoRow);
    }
    for (int t = 0; t < l.TokenLimit; ++t) {
      EXPECT_EQ(l.Columns[t].Offset, m.Columns[t].Offset);
      EXPECT_EQ(l.Columns[t].OwnTarget, m.Columns[t].OwnTarget);
    }
    EXPECT_TRUE(SameArray(l.Dense, m.Dense, l.DenseCount));
    EXPECT_TRUE(SameArray(l.Gotos, m.Gotos, l.GotoCount));

    const TParserTablesImage& p = built.ParserTables().Image();
    const TParserTablesImage& q = computed.ParserTables().Image();
    ASSERT_EQ(p.ChainedGotoCount, q.ChainedGotoCount);
    ASSERT_EQ(p.StateCount, q.StateCount);
    EXPECT_TRUE(SameArray(p.ChainedGotos, q.ChainedGotos, p.ChainedGotoCount));
    EXPECT_TRUE(SameArray(p.PassUpColumns, q.PassUpColumns, p.StateCount));
  }
}

}  // namespace vc
