#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "parse/OxTokens.h"

namespace vc {
namespace {

// The first-match linear search the fast lookup must agree with.
std::optional<int32_t> LinearKeywordCode(std::string_view text) {
  for (int i = 0; i < SqlKeywordCount; ++i) {
    const auto& name = SqlKeywords[i].Name;
    if (name.size() != text.size()) continue;
    bool same = true;
    for (size_t k = 0; k < name.size() && same; ++k)
      same = std::toupper(static_cast<unsigned char>(name[k])) == std::toupper(static_cast<unsigned char>(text[k]));
    if (same) return SqlKeywords[i].Code;
  }
  return std::nullopt;
}

TEST(Keywords, TableShape) {
  EXPECT_EQ(SqlKeywordCount, 526);
  EXPECT_EQ(CommonTokenCount, 41);
  EXPECT_EQ(SqlKeywords[0].Name, "ACCESS");
  EXPECT_EQ(SqlKeywords[525].Name, "ZONE");
}

struct LookupCase {
  const char* text;
  std::optional<int32_t> code;
};

TEST(Keywords, LookupByText) {
  const LookupCase cases[] = {
      {"select", 423}, {"Select", 423}, {"SELECT", 423},
      {"K", std::nullopt}, {"M", std::nullopt},
      {"NOOVERRIDE", std::nullopt}, {"NOOVERIDE", 663}, {"nos_special_chars", 653},
      {"SHARE", 427}, {"shared", 427},
      {"ANALYZE", 344}, {"SESSION", 424}, {"FUNCTION", 571}, {"CURSORS", 495}, {"INSTANCE", 579},
      {"CLOSED_CACHED_OPEN_CURSORS", std::nullopt}, {"CLOSED_CACHED_OPEN_", 494},
      {"LOGICAL_READS_PER_SESSION", std::nullopt}, {"LOGICAL_READS_PER_", 612},
      {"PASSWORD_VERIFY_FUNCTION", std::nullopt}, {"NLS_NUMERIC_", 648}, {"CHARACTERS", 649},
      {"LOGICAL_READS_PER_CALL", 611}, {"INI", 592}, {"TABNO", 795}, {"TABLESPACE_NO", 794},
      {"TEMP", std::nullopt}, {"OVERLAPS", std::nullopt}, {"", std::nullopt}, {"selectx", std::nullopt},
      {"UNION", 297}, {"WITH", 338}, {"ZONE", 335}, {"XID", 834},
  };
  for (const auto& c : cases) EXPECT_EQ(KeywordCode(c.text), c.code) << c.text;
}

TEST(Keywords, FastLookupAgreesWithFirstMatchSearchOnEveryRow) {
  for (int i = 0; i < SqlKeywordCount; ++i) {
    std::string name(SqlKeywords[i].Name);
    std::string lower = name;
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(KeywordCode(name), LinearKeywordCode(name)) << name;
    EXPECT_EQ(KeywordCode(lower), LinearKeywordCode(name)) << lower;
    EXPECT_EQ(KeywordCode(name + "_"), LinearKeywordCode(name + "_")) << name;
  }
}

TEST(Keywords, LookupByCode) {
  EXPECT_EQ(KeywordName(427), "SHARE");
  EXPECT_EQ(KeywordName(423), "SELECT");
  EXPECT_EQ(KeywordName(435), std::nullopt);
  EXPECT_EQ(KeywordName(310), std::nullopt);
  EXPECT_EQ(KeywordName(296), std::nullopt);
  EXPECT_EQ(KeywordName(494), "CLOSED_CACHED_OPEN_");
  // The oracle words and the script words follow the core codes without gaps.
  EXPECT_EQ(KeywordName(LastKeywordCode + 1), OracleKeywords[0].Name);
  EXPECT_EQ(KeywordName(kwMERGE), "MERGE");
  EXPECT_EQ(KeywordName(LastOracleKeywordCode), OracleKeywords[OracleKeywordCount - 1].Name);
  EXPECT_EQ(KeywordName(LastOracleKeywordCode + 1), SqlPlusWords[0].Name);
  EXPECT_EQ(KeywordName(spSERVEROUTPUT), "SERVEROUTPUT");
  EXPECT_EQ(KeywordName(LastSqlPlusWordCode), SqlPlusWords[SqlPlusWordCount - 1].Name);
  EXPECT_EQ(KeywordName(LastSqlPlusWordCode + 1), std::nullopt);
}

TEST(CommonTokens, LookupByCode) {
  EXPECT_EQ(CommonTokenName(60), "<");
  EXPECT_EQ(CommonTokenName(40), std::nullopt);
  EXPECT_EQ(CommonTokenName(59), std::nullopt);
  EXPECT_EQ(CommonTokenName(45), "-");
  EXPECT_EQ(CommonTokenName(308), "intersect");
  EXPECT_EQ(CommonTokenName(423), "Select");
}

TEST(TokenTypes, DisplayNames) {
  EXPECT_EQ(TokenTypeName(18), "Identifier");
  EXPECT_EQ(TokenTypeName(8), ";");
  EXPECT_EQ(TokenTypeName(193), "DECODE");
  EXPECT_EQ(TokenTypeName(174), "Token 174 not found");
  EXPECT_EQ(TokenTypeName(0), "Unknown punctuation");
  EXPECT_EQ(TokenTypeName(4), "comment");
  EXPECT_EQ(TokenTypeName(170), "<>");
  EXPECT_EQ(TokenTypeName(171), "\\");
  EXPECT_EQ(TokenTypeName(16), "..");
}

TEST(TokenTypes, WordTableIsSortedByLengthThenText) {
  const auto& rows = WordTable();
  for (size_t i = 1; i < rows.size(); ++i) {
    ASSERT_LE(rows[i - 1].Length, rows[i].Length);
    if (rows[i - 1].Length == rows[i].Length) {
      EXPECT_LT(rows[i - 1].Text, rows[i].Text);
    }
  }
}

struct ClassCase {
  int32_t code;
  TokenClass expected;
};

TEST(TokenTypes, ScannerTokenClassification) {
  const ClassCase cases[] = {
      {BLOCK_COMMENT, {4, 3, 5}}, {LINE_COMMENT, {4, 3, 6}}, {WHITE_SPACE, {3, 2, 0}},
      {LINE_BREAK, {2, 2, 0}},    {IDENT, {18, 5, 0}},       {ICONST, {6, 3, 0}},
      {FCONST, {6, 3, 0}},        {SCONST, {7, 3, 0}},       {OP, {1, 6, 0}},
      {';', {8, 6, 0}},           {'@', {159, 6, 0}},        {'%', {1, 6, 0}},
      {'$', {172, 6, 0}},         {'(', {11, 6, 0}},         {423, {1, 1, 0}},
      {318, {148, 1, 0}},         {317, {149, 1, 0}},        {346, {150, 1, 0}},
      {325, {152, 1, 0}},         {329, {153, 1, 0}},        {319, {155, 1, 0}},
      {UNKNOWN_CHAR, {1, 1, 0}},  {SLASH_LINE, {1, 1, 0}},   {OUTER_JOIN, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    TokenClass got = ClassifyToken(c.code);
    EXPECT_EQ(got.TokenType, c.expected.TokenType) << c.code;
    EXPECT_EQ(got.WordType, c.expected.WordType) << c.code;
    EXPECT_EQ(got.CommentStyle, c.expected.CommentStyle) << c.code;
  }
}

}  // namespace
}  // namespace vc
