// The check that keeps the grammar and the keyword vocabulary in step: each kind of disagreement
// is reported, and the grammars this build generated its tables from agree with the vocabulary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Grammar.h"
#include "TokenNames.h"
#include "VocabularyCheck.h"
#include "parse/OxTokens.h"

namespace lalrgen {
namespace {

VocabularyWord Word(const std::string& name, std::set<std::string> dialects, const std::string& category) {
  return {name, vc::AnyKeywordCode(name).value(), std::move(dialects), category};
}

// SELECT and FROM in both dialects, MERGE and PIVOT in oracle alone.
std::vector<VocabularyWord> Words() {
  return {
      Word("SELECT", {"core", "oracle"}, "ora_reserved_word"),
      Word("FROM", {"core", "oracle"}, "ora_reserved_word"),
      Word("MERGE", {"oracle"}, "ora_keyword_name"),
      Word("PIVOT", {"oracle"}, "ora_table_clause_word"),
  };
}

const char* kCategories =
    "ora_reserved_word:\n  SELECT\n  FROM\nora_keyword_name:\n  MERGE\nora_table_clause_word:\n  PIVOT\n";

std::vector<std::string> Problems(const std::string& rules, const std::string& dialect) {
  return CheckVocabulary(ReadGrammar("%start s\n" + rules, ResolveTokenName), Words(), dialect);
}

TEST(VocabularyCheck, ReportsEveryDisagreement) {
  const struct {
    const char* Case;
    std::string Rules;
    const char* Dialect;
    std::vector<std::string> Problems;
  } cases[] = {
      {"agreement", std::string("s:\n  SELECT IDENT FROM IDENT\n  MERGE PIVOT\n") + kCategories, "oracle", {}},
      {"core needs no categories and may leave its words unused", "s:\n  SELECT IDENT\n", "core", {}},
      {"a keyword the dialect lacks", "s:\n  SELECT MERGE\n", "core",
       {"rule at line 3 uses MERGE, which the vocabulary does not give the core dialect"}},
      {"a keyword the vocabulary lacks", std::string("s:\n  SELECT FROM MERGE PIVOT WHERE\n") + kCategories, "oracle",
       {"rule at line 3 uses WHERE, which the vocabulary lacks"}},
      {"a keyword no rule uses", std::string("s:\n  SELECT FROM MERGE\n") + kCategories, "oracle",
       {"PIVOT: no rule uses it (its category aside)"}},
      {"a keyword missing from its category",
       "s:\n  SELECT FROM MERGE PIVOT\nora_reserved_word:\n  SELECT\n  FROM\nora_keyword_name:\n  MERGE\n"
       "ora_table_clause_word:\n  IDENT\n",
       "oracle", {"PIVOT: missing from its category ora_table_clause_word"}},
      {"a keyword in another category as well",
       std::string("s:\n  SELECT FROM MERGE PIVOT\n") + kCategories + "ora_keyword_name:\n  PIVOT\n", "oracle",
       {"PIVOT: listed in ora_keyword_name, but its category is ora_table_clause_word"}},
      {"a category without rules",
       "s:\n  SELECT FROM MERGE PIVOT\nora_reserved_word:\n  SELECT\n  FROM\nora_keyword_name:\n  MERGE\n", "oracle",
       {"PIVOT: its category ora_table_clause_word has no rules"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Problems(c.Rules, c.Dialect), c.Problems) << c.Case;
}

// The build runs the check; this keeps the built vocabulary and the grammar files it was made for
// from drifting apart unnoticed when only the tests are rebuilt.
TEST(VocabularyCheck, TheGrammarAgreesWithTheBuiltVocabulary) {
  for (const char* dialect : {"core", "oracle"}) {
    ReadOptions options;
    if (std::string(dialect) == "oracle") options.Defines = {"oracle"};
    options.IncludeDirs = {VC_GENERATED_GRAMMAR_DIR};
    std::optional<std::string> text = ReadFileText(VC_GRAMMAR_FILE);
    ASSERT_TRUE(text) << VC_GRAMMAR_FILE;
    Grammar g = ReadGrammar({{VC_GRAMMAR_FILE, *text}}, ResolveTokenName, options);
    EXPECT_EQ(CheckVocabulary(g, BuiltVocabulary(), dialect), std::vector<std::string>{}) << dialect;
  }
}

}  // namespace
}  // namespace lalrgen
