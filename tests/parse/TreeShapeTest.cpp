#include <gtest/gtest.h>

#include "parse/OxParseTreeNodeType.h"
#include "support/ParseHelpers.h"

namespace vc {
namespace {

using testing::ParseSql;
using testing::ShowTree;

struct ShapeCase {
  const char* text;
  const char* tree;
};

TEST(TreeShape, Statements) {
  const ShapeCase cases[] = {
      {"SELECT a, b x FROM t WHERE a = 1 ORDER BY a, b DESC;",
       "multiple statements(Select statement(SELECT Target_list(ResTarget(Expression(a)) , ResTarget(Expression(b) x)) "
       "From clause(FROM From list(Identifier(t))) Where clause(WHERE Expression(Expression(a) = Const(1))) "
       "Sort clause(ORDER BY undefined structure(undefined structure(Expression(a)) , undefined structure(Expression(b) "
       "undefined structure(DESC))))) ;)"},
      {"SELECT a FROM t;;", "multiple statements(Select statement(SELECT Target_list(ResTarget(Expression(a))) "
                            "From clause(FROM From list(Identifier(t)))) ; ;)"},
      {"(SELECT a FROM t)", "multiple statements(Select with parens(( Select statement(SELECT "
                            "Target_list(ResTarget(Expression(a))) From clause(FROM From list(Identifier(t)))) )))"},
      {";SELECT 1 FROM dual", "multiple statements(; Select statement(SELECT Target_list(ResTarget(Const(1))) "
                              "From clause(FROM From list(Identifier(dual)))))"},
      {"SELECT CAST(a AS DATE) FROM t",
       "multiple statements(Select statement(SELECT Target_list(ResTarget(Expression(CAST ( Expression(a) AS "
       "Type(undefined structure(undefined structure(DATE))) )))) From clause(FROM From list(Identifier(t)))))"},
      {"CREATE VIEW v AS SELECT a FROM t WITH READ ONLY",
       "multiple statements(Create view statement(CREATE VIEW v AS Select statement(SELECT "
       "Target_list(ResTarget(Expression(a))) From clause(FROM From list(Identifier(t)))) "
       "Create view statement(WITH READ ONLY)))"},
      {"SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END FROM t",
       "multiple statements(Select statement(SELECT Target_list(ResTarget(Case expression(CASE Case expression when "
       "clause(undefined structure(WHEN Expression(Expression(a) = Const(1)) THEN Const('x'))) undefined "
       "structure(ELSE Const('y')) END))) From clause(FROM From list(Identifier(t)))))"},
      {"COMMIT", "multiple statements(Commit statement(COMMIT))"},
  };
  for (const auto& c : cases) {
    auto out = ParseSql(c.text);
    ASSERT_TRUE(out.Errors.empty()) << c.text;
    EXPECT_EQ(ShowTree(out.Root), c.tree) << c.text;
  }
}

TEST(TreeShape, EmptyScriptsHaveNoRoot) {
  EXPECT_EQ(ParseSql("").Root, nullptr);
  EXPECT_EQ(ParseSql("/* just a comment */").Root, nullptr);
}

TSourceToken* FindToken(TParseTreeNode* root, std::string_view text, int occurrence = 1) {
  for (TSourceToken* t = root->FirstSolidToken(); t; t = t->NextSolidToken())
    if (t->Text() == text && --occurrence == 0) return t;
  return nullptr;
}

TEST(TreeShape, QueryKeywordsAreRetyped) {
  auto out = ParseSql("SELECT a FROM t UNION ALL SELECT decode(b, 1, 2) FROM u");
  ASSERT_TRUE(out.Errors.empty());
  TParseTreeNode* query = out.Root->ChildNodes(0);
  EXPECT_EQ(query->NodeType, ntSelectStatement);
  ASSERT_EQ(query->ChildCount(), 4);
  EXPECT_EQ(query->ChildNodes(0)->NodeType, ntSelectStatement);
  EXPECT_EQ(query->ChildNodes(3)->NodeType, ntSelectStatement);
  EXPECT_EQ(FindToken(out.Root, "UNION")->TokenType, tkSqlUnion);
  EXPECT_EQ(FindToken(out.Root, "ALL")->TokenType, tkSqlUnionAll);
  EXPECT_EQ(FindToken(out.Root, "SELECT")->TokenType, tkSqlSelect);
  EXPECT_EQ(FindToken(out.Root, "FROM", 2)->TokenType, tkSqlFrom);
  TSourceToken* decode = FindToken(out.Root, "decode");
  EXPECT_EQ(decode->TokenType, tkSqlDecode);
  TParseTreeNode* call = decode->Parent;
  EXPECT_EQ(call->NodeType, ntDecodeFunction);
  ASSERT_EQ(call->ChildCount(), 4);
  EXPECT_EQ(call->ChildNodes(2)->NodeType, ntExpressionList);

  auto intersect = ParseSql("SELECT a FROM t INTERSECT ALL SELECT b FROM u");
  EXPECT_EQ(FindToken(intersect.Root, "INTERSECT")->TokenType, tkSqlIntersect);
  EXPECT_EQ(FindToken(intersect.Root, "ALL")->TokenType, tkUnknown);

  auto clauses = ParseSql("SELECT CASE WHEN a = 1 THEN 2 ELSE 3 END FROM t WHERE b = 1 GROUP BY a HAVING a > 1 "
                          "MINUS SELECT decode FROM u ORDER BY 1");
  ASSERT_TRUE(clauses.Errors.empty());
  const std::pair<const char*, uint8_t> expected[] = {
      {"CASE", tkSqlCase},    {"WHEN", tkSqlWhen},   {"THEN", tkSqlThen},   {"ELSE", tkSqlElse},
      {"END", tkSqlEnd},      {"WHERE", tkSqlWhere}, {"GROUP", tkSqlGroup}, {"HAVING", tkSqlHaving},
      {"ORDER", tkSqlOrder},  {"decode", tkSqlDecode}, {"MINUS", tkSqlMinus},
  };
  for (const auto& [text, type] : expected) EXPECT_EQ(FindToken(clauses.Root, text)->TokenType, type) << text;
}

}  // namespace
}  // namespace vc
