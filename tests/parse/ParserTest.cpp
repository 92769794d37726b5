#include <gtest/gtest.h>

#include <sstream>

#include "parse/OxTreeActions.h"
#include "support/Corpus.h"
#include "support/ParseHelpers.h"

namespace vc {
namespace {

using testing::ParseSql;


TEST(Parser, AcceptsTheDialect) {
  const char* accepted[] = {
      "",
      ";",
      ";;",
      "SELECT 1 FROM dual",
      "SELECT 1 FROM dual;",
      "-- only a comment\n/* and another */\n",
      "SELECT a FROM t WHERE x = 1 START WITH a = 1 CONNECT BY PRIOR a = b",
      "SELECT a FROM t GROUP BY a HAVING count(*) > 1 ORDER BY a DESC FOR UPDATE OF a NOWAIT",
      "SELECT * FROM a NATURAL JOIN b CROSS JOIN c",
      "SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY 1",
      "(SELECT a FROM t)",
      "SELECT (a = b) FROM t",
      "SELECT * FROM a, b WHERE a.x = b.y(+)",
      "INSERT INTO t (a, b) VALUES (1, 2)",
      "INSERT INTO t SELECT * FROM u",
      "INSERT INTO (SELECT a FROM t) VALUES (1)",
      "INSERT INTO t VALUES (1 AS x)",
      "UPDATE t x SET a = 1",
      "DELETE t",
      "DELETE FROM t x WHERE x.a = 1",
      "COMMIT WORK",
      "ROLLBACK TO s1",
      "ROLLBACK TO SAVEPOINT s1",
      "SAVEPOINT s1",
      "CREATE TABLE t (a NUMBER(10,2) NOT NULL PRIMARY KEY, b VARCHAR2(20) DEFAULT 'x', CONSTRAINT fk FOREIGN "
      "KEY (b) REFERENCES u (c) ON DELETE CASCADE)",
      "CREATE GLOBAL TEMPORARY TABLE t (a INT)",
      "CREATE TABLE t AS SELECT * FROM u",
      "CREATE TABLE t (a, b) AS SELECT x, y FROM u",
      "CREATE TABLE t (a INT DEFAULT a = 1)",
      "CREATE TABLE t (a INT CHECK (a > 0) DEFERRABLE INITIALLY DEFERRED)",
      "CREATE UNIQUE INDEX i ON t (a ASC, b DESC)",
      "CREATE INDEX i ON t (upper(a))",
      "CREATE OR REPLACE VIEW v (x) AS SELECT a FROM t WITH CHECK OPTION CONSTRAINT c",
      "DROP TABLE t CASCADE CONSTRAINTS",
      "SELECT a FROM t WHERE a BETWEEN 1 AND 2 AND b = 1",
      "SELECT a FROM t WHERE (a, b) IN (SELECT x, y FROM u)",
      "SELECT a FROM t WHERE a = ANY (SELECT x FROM u)",
      "SELECT a FROM t WHERE a > ALL (1, 2)",
      "SELECT a FROM t WHERE a IS OF (ONLY x.y)",
      "SELECT a FROM t WHERE (sysdate - d) DAY TO SECOND > 1",
      "SELECT CAST(a AS DATE) FROM t",
      "SELECT DATE '2001-01-01' FROM t",
      "SELECT EXTRACT(YEAR FROM d) FROM t",
      "SELECT TRIM(BOTH 'x' FROM a) FROM t",
      "SELECT count(*) FROM t",
      "SELECT f() FROM t",
      "CREATE TABLE t (a VARCHAR2(10 CHAR) CHARACTER SET x)",
      "CREATE TABLE t (a INTERVAL DAY(2) TO SECOND(6))",
      "CREATE TABLE t (a TIMESTAMP(6) WITH LOCAL TIME ZONE)",
      "CREATE TABLE t (a INT[3][])",
      "SELECT a FROM t WHERE a = 1 OR b = 2 AND c = 3",
      "SELECT decode(a, 1, 'x', 'y') FROM t",
      "select a\r\n  from t\r\n where b = 'it''s';\r\n",
  };
  for (const char* text : accepted) {
    auto out = ParseSql(text);
    EXPECT_EQ(out.Result, 0) << text;
    EXPECT_TRUE(out.Errors.empty()) << text << ": " << (out.Errors.empty() ? "" : out.Errors[0].Message);
  }
}

struct ErrorCase {
  const char* text;
  const char* token;  // the text of the token the error is reported at
  int line;
  int column;
  const char* message;  // empty: not checked
  int result;
};

TEST(Parser, ReportsErrorsWithTheirTokenPositionAndMessage) {
  const ErrorCase cases[] = {
      {"SELECT a b c FROM t", "c", 1, 12, ", FROM INTO ", 1},
      {"COMMIT WORK ROLLBACK", "ROLLBACK", 1, 13, "Unknown", 1},
      {"SELECT a FROM t GROUP a", "a", 1, 23, "BY ", 1},
      {"SELECT a FROM t WHERE a IN (1,2", "\n", 1, 32,
       "* + - / < = > OR AND NOT LIKE IN IS ) , DAY YEAR BETWEEN AT ", 1},
      {"INSERT t VALUES (1)", "t", 1, 8, "INTO ", 1},
      {"UPDATE t x SET x.a = 1", ".", 1, 17, "", 1},
      {"UPDATE t SET (a, b) = (SELECT 1, 2 FROM dual)", "(", 1, 14, "", 1},
      {"ROLLBACK WORK", "WORK", 1, 10, "", 1},
      {"CREATE TABLE t (a INT) TABLESPACE x", "TABLESPACE", 1, 24, "Unknown", 1},
      {"CREATE TABLE t (a CHAR)", ")", 1, 23, "VARYING ", 1},
      {"SELECT s.f(a) FROM t", "(", 1, 11, "", 1},
      {"CREATE INDEX i ON t upper(a)", "upper", 1, 21, "", 1},
      {"SELECT * FROM a JOIN b", "\n", 1, 23, "", 1},
      {"SELECT 1", "\n", 1, 9, "", 1},
      {"SELECT 1\n", "\n", 1, 9, "", 1},
      {"SELECT * FROM", "\n", 1, 14, "", 1},
      {"SELECT a = b FROM t", "=", 1, 10, "", 1},
      {"SELECT 10 % 3 FROM t", "%", 1, 11, "", 1},
      {"SELECT a FROM t FOR UPDATE ORDER BY a", "ORDER", 1, 28, "", 1},
      {"SELECT a FROM t CONNECT BY PRIOR a = b START WITH a = 1", "START", 1, 40, "", 1},
      {"SELECT a FROM t START WITH a = 1 WHERE x = 1", "WHERE", 1, 34, "", 1},
      {"SELECT a FROM t WHERE a LIKE b LIKE c", "LIKE", 1, 32, "", 1},
      {"SELECT 1 FROM t WHERE x = 'N' and y = 1 +", "\n", 1, 42, "", 1},
      {"SELECT * FROM /* unterminated", "/* unterminated\n", 1, 15, "", 1},
      {"SELECT {x} FROM t", "{", 1, 8, "", 1},
      // At the end of the input the error stands at the final line end.
      {"SELECT x FROM\n\n\n", "\n", 3, 1, "", 1},
      {"SELECT a FROM t WHERE b = 'x' 'y'\n", "'y'", 1, 31, "", 1},
      {"SELECT a\r\nFROM t WHERE\r\n", "\n", 2, 14, "", 1},
      {"SELECT 'a\nb' c d FROM t", "d", 2, 6, "", 1},
  };
  for (const auto& c : cases) {
    auto out = ParseSql(c.text);
    ASSERT_EQ(out.Errors.size(), 1u) << c.text;
    EXPECT_EQ(out.Errors[0].Token, c.token) << c.text;
    EXPECT_EQ(out.Errors[0].Line, c.line) << c.text;
    EXPECT_EQ(out.Errors[0].Column, c.column) << c.text;
    if (*c.message) {
      EXPECT_EQ(out.Errors[0].Message, c.message) << c.text;
    }
    EXPECT_EQ(out.Result, c.result) << c.text;
  }
}

TEST(Parser, ComparisonChainMessageLeadsWithSemicolonAndIsCut) {
  auto out = ParseSql("SELECT a FROM t WHERE a < b < c");
  ASSERT_EQ(out.Errors.size(), 1u);
  EXPECT_EQ(out.Errors[0].Token, "<");
  EXPECT_EQ(out.Errors[0].Message.rfind("; ", 0), 0u) << out.Errors[0].Message;
  EXPECT_EQ(out.Errors[0].Message.substr(out.Errors[0].Message.size() - 4), " ...") << out.Errors[0].Message;
}

TEST(Parser, RecoversAtTheNextSemicolon) {
  {
    auto out = ParseSql("SELECT 1 FROM dual; SELECT FROM t; SELECT 2 FROM dual;");
    ASSERT_EQ(out.Errors.size(), 1u);
    EXPECT_EQ(out.Errors[0].Token, "FROM");
    EXPECT_EQ(out.Errors[0].Column, 28);
    EXPECT_EQ(out.Result, 0);
    ASSERT_NE(out.Root, nullptr);
    // The first statement, the ';' after the skipped one (recovery pops the first ';'), the third
    // statement and its ';'.
    EXPECT_EQ(out.Root->ChildCount(), 4);
  }
  {
    auto out = ParseSql("SELECT FROM t; SELECT 2 FROM dual");
    ASSERT_EQ(out.Errors.size(), 1u);
    EXPECT_EQ(out.Result, 0);
    ASSERT_NE(out.Root, nullptr);
    EXPECT_EQ(testing::ShowTree(out.Root->ChildNodes(0)).substr(0, 17), "Select statement(");
  }
  {
    auto out = ParseSql("SELECT FROM t;");
    EXPECT_EQ(out.Errors.size(), 1u);
    EXPECT_EQ(out.Result, 1);
  }
  {
    auto out = ParseSql("SELECT FROM t; SELECT a b c FROM u; SELECT 1 FROM dual; DELETE;");
    ASSERT_EQ(out.Errors.size(), 3u);
    EXPECT_EQ(out.Errors[1].Token, "c");
    EXPECT_EQ(out.Errors[2].Token, ";");
    EXPECT_EQ(out.Result, 0);
  }
}

TEST(Parser, FilesTriviaAside) {
  auto out = ParseSql("-- head\n/* c */ SELECT a -- tail\nFROM t -- last\n");
  EXPECT_EQ(out.Result, 0);
  ASSERT_EQ(out.LeadingTrivia.size(), 4u);  // comment, line break, comment, blank
  EXPECT_EQ(out.LeadingTrivia[0]->Text(), "-- head");
  TSourceToken* select = out.Root->FirstSolidToken();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->Text(), "SELECT");
  ASSERT_EQ(select->Trailing().Count(), 1u);
  TSourceToken* t = select->NextSolidToken()->NextSolidToken()->NextSolidToken();
  ASSERT_EQ(t->Text(), "t");
  ASSERT_EQ(t->Trailing().Count(), 3u);  // blank, comment, line break
  EXPECT_EQ(t->Trailing()[1]->Text(), "-- last");

  auto empty = ParseSql("  -- nothing here\n");
  EXPECT_EQ(empty.Result, 0);
  EXPECT_EQ(empty.Root, nullptr);
  EXPECT_EQ(empty.LeadingTrivia.size(), 4u);
}

std::string Nested(int depth) {
  return "SELECT " + std::string(static_cast<size_t>(depth), '(') + "1" + std::string(static_cast<size_t>(depth), ')') +
         " FROM t";
}

TEST(Parser, DeepNesting) {
  auto ok = ParseSql(Nested(1000));
  EXPECT_EQ(ok.Result, 0);
  EXPECT_TRUE(ok.Errors.empty());
  ASSERT_NE(ok.Root, nullptr);
  EXPECT_EQ(ok.Root->SolidTokenCount(), 2004);

  auto deep = ParseSql(Nested(2000));
  EXPECT_EQ(deep.Result, 1);
  ASSERT_EQ(deep.Errors.size(), 1u);
  EXPECT_EQ(deep.Errors[0].Message, "yyparse stack overflow");
}

// Without a trace the parser follows chains of single-symbol reductions in one goto; the result
// must be the same tree, the same errors and the same verdict as taking every step.
void ExpectSameParseStepByStep(const std::string& text, const std::string& label) {
  std::ostringstream trace;
  auto fast = ParseSql(text);
  auto stepwise = ParseSql(text, &trace);
  EXPECT_EQ(fast.Result, stepwise.Result) << label;
  EXPECT_EQ(testing::ShowTree(fast.Root), testing::ShowTree(stepwise.Root)) << label;
  ASSERT_EQ(fast.Errors.size(), stepwise.Errors.size()) << label;
  for (size_t i = 0; i < fast.Errors.size(); ++i) {
    EXPECT_EQ(fast.Errors[i].Message, stepwise.Errors[i].Message) << label;
    EXPECT_EQ(fast.Errors[i].Line, stepwise.Errors[i].Line) << label;
    EXPECT_EQ(fast.Errors[i].Column, stepwise.Errors[i].Column) << label;
  }
}

TEST(Parser, ChainedGotosGiveTheStepwiseParse) {
  const char* texts[] = {
      "select a, b + 1 from t where x = 'N' and y in (1, 2);",
      "select from where;\nselect 1 from dual;",
      "update t set a = (select max(b) from u) where c is not null;",
      "select decode(a, 1, 'x', 'y') from t order by 1 desc;\nselect (((1 + ;",
  };
  for (const char* text : texts) ExpectSameParseStepByStep(text, text);
  for (const auto& f : testing::CorpusFiles()) ExpectSameParseStepByStep(testing::ReadFile(f), f.string());
}

TEST(Parser, CorpusParsesWithoutCrashing) {
  auto files = testing::CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "shared corpus not present (../shared/corpus); skipping";
  size_t valid = 0;
  for (const auto& f : files) {
    auto out = ParseSql(testing::ReadFile(f));
    EXPECT_TRUE(out.Result == 0 || out.Result == 1) << f;
    if (out.Errors.empty()) ++valid;
  }
  EXPECT_GT(valid, 0u);
}

}  // namespace
}  // namespace vc
