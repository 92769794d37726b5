#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "Grammar.h"
#include "Lalr.h"
#include "TableWriter.h"
#include "TokenNames.h"

namespace lalrgen {
namespace {

struct Built {
  Grammar g;
  Automaton a;
};

int Target(const Built& b, int state, int symbol) {
  for (const auto& [sym, target] : b.a.States[static_cast<size_t>(state)].Transitions)
    if (sym == symbol) return target;
  return -1;
}

Built Build(const std::string& text) {
  Built b{ReadGrammar(text, ResolveTokenName), {}};
  b.a = BuildLalr(b.g);
  return b;
}

// Drives the tables over single-character tokens and returns the tree as nested brackets, or
// "error at N" for the first token without an action.
std::string Drive(const Built& b, const std::string& input) {
  std::vector<int> states{0};
  std::vector<std::string> values;
  size_t pos = 0;
  for (;;) {
    const State& st = b.a.States[static_cast<size_t>(states.back())];
    int token = pos < input.size() ? static_cast<unsigned char>(input[pos]) : 0;
    int action;
    if (st.DefaultReduction) {
      action = st.DefaultReduction;
    } else {
      auto it = std::find_if(st.Actions.begin(), st.Actions.end(), [&](const Action& a) { return a.Token == token; });
      if (it == st.Actions.end()) return "error at " + std::to_string(pos);
      action = it->Value;
    }
    if (action == 0) return values.empty() ? "" : values.back();
    if (action > 0) {
      states.push_back(action);
      values.push_back(std::string(1, input[pos++]));
      continue;
    }
    const Rule& r = b.g.Rules[static_cast<size_t>(-action)];
    std::string v;
    for (size_t i = values.size() - r.Rhs.size(); i < values.size(); ++i) v += values[i];
    values.resize(values.size() - r.Rhs.size());
    states.resize(states.size() - r.Rhs.size());
    values.push_back(r.Rhs.size() <= 1 ? v : "(" + v + ")");
    const State& top = b.a.States[static_cast<size_t>(states.back())];
    int target = -1;
    for (const auto& [sym, t] : top.Gotos)
      if (sym == NonterminalSymbol(r.Lhs)) target = t;
    if (target < 0) return "no goto";
    states.push_back(target);
  }
}

const char* kExpressions = R"(
%start e
%right '='
%nonassoc '<'
%left '+' '-'
%left '*'
%right <UNARY>
e:
  1 e '+' e
  2 e '-' e
  3 e '*' e
  4 e '<' e
  5 e '=' e
  6 '-' e %prec UNARY
  7 '(' e ')'
  8 'i'
)";

struct RunCase {
  const char* input;
  const char* expected;
};

TEST(LalrGen, PrecedenceAndAssociativityDecideTheTree) {
  Built b = Build(kExpressions);
  const RunCase cases[] = {
      {"i+i*i", "(i+(i*i))"},  {"i*i+i", "((i*i)+i)"}, {"i+i+i", "((i+i)+i)"},
      {"i=i=i", "(i=(i=i))"},  {"-i*i", "((-i)*i)"},   {"i<i+i", "(i<(i+i))"},
      {"i<i<i", "error at 3"}, {"(i+i)*i", "((((i+i)))*i)"}, {"i+", "error at 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Drive(b, c.input), c.expected) << c.input;
  EXPECT_EQ(b.a.ReduceReduce, 0);
  EXPECT_EQ(b.a.ShiftReduceWithoutPrecedence, 0);
  // Each binary rule meets each of the five operators once; unary minus meets the four binary
  // operators it precedes.
  EXPECT_EQ(b.a.ShiftReduce, 5 * 5 + 5);
}

TEST(LalrGen, ConflictWithoutPrecedenceIsResolvedAsShift) {
  // The dangling else: no level at all, so the shift wins and the else binds to the inner if.
  Built b = Build(R"(
%start s
s:
  1 'f' s
  2 'f' s 'e' s
  3 'x'
)");
  EXPECT_EQ(b.a.ShiftReduce, 1);
  EXPECT_EQ(b.a.ShiftReduceWithoutPrecedence, 1);
  EXPECT_EQ(Drive(b, "ffxex"), "(f(fxex))");
}

TEST(LalrGen, RulePrecedenceIsThatOfTheLastTokenThatHasOne) {
  // Rule 1 ends in 'x', which has no level: its precedence is that of '+', so after "i+ix" the
  // rule reduces on '+' (left associative) instead of shifting as a last-token rule would.
  Built b = Build(R"(
%start e
%left '+'
e:
  1 e '+' e 'x'
  2 e '+' e
  3 'i'
)");
  EXPECT_EQ(b.g.RuleLevel(1), 0);
  EXPECT_EQ(b.g.RuleLevel(2), 0);
  EXPECT_EQ(Drive(b, "i+ix+i"), "((i+ix)+i)");
}

TEST(LalrGen, LalrButNotSlrGrammarHasNoConflict) {
  // The classic assignment grammar: SLR(1) sees a shift/reduce conflict on '=', LALR(1) none.
  Built b = Build(R"(
%start s
s:
  1 l '=' r
  2 r
l:
  3 '*' r
  4 'i'
r:
  5 l
)");
  EXPECT_EQ(b.a.ShiftReduce, 0);
  EXPECT_EQ(b.a.ReduceReduce, 0);
  EXPECT_EQ(Drive(b, "*i=i"), "((*i)=i)");
  EXPECT_EQ(Drive(b, "i=*i"), "(i=(*i))");
  EXPECT_EQ(Drive(b, "i=i=i"), "error at 3");
  // The state after 'i' reduces by rule 4 on every lookahead: a default reduction without entries.
  int afterI = Target(b, 0, 'i');
  ASSERT_GE(afterI, 0);
  EXPECT_EQ(b.a.States[static_cast<size_t>(afterI)].DefaultReduction, -4);
  EXPECT_TRUE(b.a.States[static_cast<size_t>(afterI)].Actions.empty());
}

TEST(LalrGen, EmptyRulesGetExactLookaheadsAndEntryOrder) {
  // opt is empty or 'a'; after 'b' the state must reduce the empty opt on exactly 'c' and 'd'.
  Built b = Build(R"(
%start s
s:
  1 'b' opt 'c'
  2 'b' opt 'd' 'e'
  3 'b' 'a' 'a'
opt:
  4 'a'
  5 %empty
)");
  EXPECT_EQ(Drive(b, "bc"), "(bc)");
  EXPECT_EQ(Drive(b, "bac"), "(bac)");
  EXPECT_EQ(Drive(b, "bde"), "(bde)");
  EXPECT_EQ(Drive(b, "baa"), "(baa)");
  int afterB = Target(b, 0, 'b');
  const auto& actions = b.a.States[static_cast<size_t>(afterB)].Actions;
  // Shifts by ascending token first, then the reductions by rule and token.
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].Token, 'a');
  EXPECT_GT(actions[0].Value, 0);
  EXPECT_EQ(actions[1].Token, 'c');
  EXPECT_EQ(actions[1].Value, -5);
  EXPECT_EQ(actions[2].Token, 'd');
  EXPECT_EQ(actions[2].Value, -5);
  EXPECT_EQ(b.a.States[static_cast<size_t>(afterB)].DefaultReduction, 0);
}

TEST(LalrGen, ReductionsAreOrderedByRuleThenToken) {
  // After 'x' the state reduces by two rules; rule 2's entries come before rule 3's.
  Built b = Build(R"(
%start s
s:
  1 'p' a 'z'
  4 'p' c 'y'
  5 'p' c 'w'
a:
  2 'x'
c:
  3 'x'
)");
  int afterX = Target(b, Target(b, 0, 'p'), 'x');
  ASSERT_GE(afterX, 0);
  const auto& actions = b.a.States[static_cast<size_t>(afterX)].Actions;
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].Token, 'z');
  EXPECT_EQ(actions[0].Value, -2);
  EXPECT_EQ(actions[1].Token, 'w');
  EXPECT_EQ(actions[2].Token, 'y');
  EXPECT_EQ(actions[1].Value, -3);
  EXPECT_EQ(actions[2].Value, -3);
}

TEST(LalrGen, GrammarErrorsNameTheLine) {
  EXPECT_THROW(ReadGrammar("%start s\ns:\n  1 'a' NOSUCHTOKEN\n", ResolveTokenName), GrammarError);
  EXPECT_THROW(ReadGrammar("%start s\ns:\n  1 t\n", ResolveTokenName), GrammarError);
  EXPECT_THROW(ReadGrammar("%start s\ns:\n  1 'a'\n  1 'b'\n", ResolveTokenName), GrammarError);
  try {
    ReadGrammar("%start s\ns:\n  1 'a' select\n", ResolveTokenName);
    FAIL();
  } catch (const GrammarError& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos);
  }
}

TEST(LalrGen, ActionsRetypesAndOptionalNumbersAreRead) {
  Grammar g = ReadGrammar(R"(
%start s
s:
  10 s ',' x:SqlSelect -> SelectStatement   # a comment
     x                                      # unnumbered: sorts right after rule 10
  5  '#' -> @call
x:
     'a' 'b' -> @append
     %empty
)", ResolveTokenName, {{}, NodeTypeExists, true});
  // In table order: 5, then the two rules of x written after it, then 10 and the rule after it.
  ASSERT_EQ(g.Rules.size(), 6u);
  EXPECT_EQ(g.Rules[1].Number, 5);  // '#' inside quotes is no comment
  EXPECT_EQ(g.Rules[1].Action, ActionKind::Call);
  EXPECT_EQ(g.Rules[2].Action, ActionKind::Append);
  EXPECT_TRUE(g.Rules[3].Rhs.empty());
  EXPECT_EQ(g.Rules[4].Number, 10);
  EXPECT_EQ(g.Rules[4].Action, ActionKind::Node);
  EXPECT_EQ(g.Rules[4].NodeType, "SelectStatement");
  ASSERT_EQ(g.Rules[4].Retypes.size(), 1u);
  EXPECT_EQ(g.Rules[4].Retypes[0].Position, 2);
  EXPECT_EQ(g.Rules[4].Retypes[0].TokenType, "SqlSelect");
  EXPECT_EQ(g.Rules[5].Number, 0);
  EXPECT_EQ(g.Rules[5].Rhs.size(), 1u);
}

TEST(LalrGen, IfdefSectionsChooseTheRulesOfALanguage) {
  const char* text = R"(
%start s
s:
  'a'
%ifdef big
  'b'
%ifndef small
  'c'
%endif
%else
  'd'
%endif
)";
  auto rhs = [&](std::set<std::string> defines) {
    std::string out;
    for (const auto& r : ReadGrammar(text, ResolveTokenName, {defines}).Rules)
      if (r.Number == 0 && r.Lhs != 0) out += static_cast<char>(r.Rhs[0]);
    return out;
  };
  EXPECT_EQ(rhs({}), "ad");
  EXPECT_EQ(rhs({"big"}), "abc");
  EXPECT_EQ(rhs({"big", "small"}), "ab");
}

TEST(LalrGen, ActionsMustFitTheirRules) {
  const ReadOptions engine{{}, NodeTypeExists, true};
  const char* bad[] = {
      "%start s\ns:\n  'a' 'b'\n",                  // several symbols, no action
      "%start s\ns:\n  'a' 'b' -> NoSuchNode\n",     // unknown node type
      "%start s\ns:\n  %empty -> Expression\n",      // an empty rule builds nothing
      "%start s\ns:\n  'a' -> @append\n",            // nothing to append
      "%start s\ns:\n  'a' 'b' -> @sideways\n",      // unknown action
      "%start s\ns:\n  'a' -> Expression 'b'\n",     // the action ends the rule
      "%start s\n%ifdef x\ns:\n  'a'\n",             // %ifdef without %endif
      "%start s\ns:\n  'a'\n%else\n",                // %else without %ifdef
      "%start s\n%expect 1\ns:\n  'a'\n",            // %expect takes two counts
  };
  for (const char* text : bad) EXPECT_THROW(ReadGrammar(text, ResolveTokenName, engine), GrammarError) << text;
}

TEST(LalrGen, ExpectedConflictsMustMatch) {
  const char* ambiguous = "%start e\n%expect 1 0\ne:\n  e '+' e -> Expression\n  'a'\n";
  Built b{ReadGrammar(ambiguous, ResolveTokenName), {}};
  b.a = BuildLalr(b.g);
  EXPECT_EQ(ConflictMismatch(b.g, b.a), "");
  Built undeclared = Build("%start e\ne:\n  e '+' e\n  'a'\n");
  EXPECT_NE(ConflictMismatch(undeclared.g, undeclared.a), "");
}

std::vector<std::string> RuleTexts(const Grammar& g) {
  std::vector<std::string> out;
  for (size_t r = 1; r < g.Rules.size(); ++r) out.push_back(g.RuleText(r));
  return out;
}

std::string Tables(const Grammar& g) {
  std::ostringstream out;
  WriteTables(out, g, BuildLalr(g), "T", "test.grammar");
  return out.str();
}

TEST(LalrGen, OptionalPartsAndGroupsStandForTheRulesWrittenOut) {
  // '#' is token 35, 'a' 97 and so on; '[' and '(' in quotes are tokens, not brackets.
  Built b = Build(R"(
%start s
s:
  'a' [ 'b' ] ( 'c' | 'd' '(' ) -> Expression
  '[' [ 'x' [ 'y' ] ]
)");
  EXPECT_EQ(RuleTexts(b.g), (std::vector<std::string>{
                                "s: #97 #98 #99", "s: #97 #98 #100 #40", "s: #97 #99", "s: #97 #100 #40",
                                "s: #91 #120 #121", "s: #91 #120", "s: #91"}));
  EXPECT_EQ(b.g.Nonterminals.size(), 2u) << "no generated nonterminal";
  EXPECT_EQ(b.g.Rules[2].Label(), "at line 4, form 2");  // reports tell the rules of a line apart
  for (const char* accepted : {"abc", "ac", "ad(", "abd(", "[", "[x", "[xy"})
    EXPECT_EQ(Drive(b, accepted).rfind("error", 0), std::string::npos) << accepted;
  EXPECT_EQ(Drive(b, "ab"), "error at 2");
  EXPECT_EQ(Drive(b, "abe"), "error at 2");
  EXPECT_EQ(Drive(b, "[y"), "error at 1");

  // Hand-written alternatives in the same order build the same tables.
  const char* brackets = "%start s\n%left '+'\ns:\n  s '+' [ '-' ] t %prec '+'\n  t\nt:\n  ( 'a' | 'b' ) [ '!' ]\n";
  const char* written = "%start s\n%left '+'\ns:\n  s '+' '-' t %prec '+'\n  s '+' t %prec '+'\n  t\n"
                        "t:\n  'a' '!'\n  'a'\n  'b' '!'\n  'b'\n";
  EXPECT_EQ(Tables(ReadGrammar(brackets, ResolveTokenName)), Tables(ReadGrammar(written, ResolveTokenName)));
}

TEST(LalrGen, RetypesFollowTheirSymbolIntoEveryRuleMade) {
  Grammar g = ReadGrammar("%start s\ns:\n  [ 'a':SqlSelect ] 'b' 'c':SqlInsert -> Expression\n", ResolveTokenName);
  ASSERT_EQ(g.Rules.size(), 3u);
  ASSERT_EQ(g.Rules[1].Retypes.size(), 2u);
  EXPECT_EQ(g.Rules[1].Retypes[1].Position, 2);
  ASSERT_EQ(g.Rules[2].Retypes.size(), 1u);
  EXPECT_EQ(g.Rules[2].Retypes[0].Position, 1);
  EXPECT_EQ(g.Rules[2].Retypes[0].TokenType, "SqlInsert");
  EXPECT_EQ(g.Rules[2].NodeType, "Expression");
}

TEST(LalrGen, OptionalPartsThatCannotStandAreErrors) {
  const char* bad[] = {
      "%start s\ns:\n  1 'a' [ 'b' ]\n",                 // the rules made would share the number
      "%start s\ns:\n  'a' [ 'b'\n",                     // unclosed
      "%start s\ns:\n  'a' 'b' ]\n",                     // unopened
      "%start s\ns:\n  ( 'a' | 'b' ]\n",                 // closed by the wrong bracket
      "%start s\ns:\n  ( 'a' | ) 'b'\n",                 // an empty alternative is an optional part
      "%start s\ns:\n  [ 'a' ] -> Expression\n",         // empty without it, and an empty rule builds nothing
      "%start s\ns:\n  [ %empty ] 'a'\n",                // %empty stands alone
      "%start s\ns:\n  [ 'a' ] [ 'b' ] [ 'c' ] [ 'd' ] [ 'e' ] [ 'f' ] [ 'g' ]\n",  // 128 rules
  };
  for (const char* text : bad) EXPECT_THROW(ReadGrammar(text, ResolveTokenName), GrammarError) << text;
}

// Files for %include, by path.
FileLoader Files(std::map<std::string, std::string> files) {
  return [files](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

std::string ErrorOf(const std::vector<GrammarFile>& files, FileLoader load, std::set<std::string> defines = {}) {
  try {
    ReadGrammar(files, ResolveTokenName, {std::move(defines), nullptr, false, std::move(load)});
  } catch (const GrammarError& e) {
    return e.what();
  }
  return "";
}

TEST(LalrGen, IncludedFilesAreReadWhereTheyAreNamed) {
  auto load = Files({
      {"g/ddl.grammar", "t:\n  'b'\n%include more/x.grammar\n"},
      {"g/more/x.grammar", "u:\n  'c'\n"},
      {"g/broken.grammar", "\nv:\n  'a' NOSUCHTOKEN\n"},
      {"g/open.grammar", "%ifdef x\nv:\n  'a'\n"},
      {"g/close.grammar", "%endif\n"},
  });
  Grammar g = ReadGrammar({{"g/main.grammar", "%start s\ns:\n  t u\n%include ddl.grammar\n%ifdef never\n"
                                              "%include missing.grammar\n%endif\n"}},
                          ResolveTokenName, {{}, nullptr, false, load});
  EXPECT_EQ(RuleTexts(g), (std::vector<std::string>{"s: t u", "t: #98", "u: #99"}));
  EXPECT_EQ(g.Files, (std::vector<std::string>{"g/main.grammar", "g/ddl.grammar", "g/more/x.grammar"}));
  EXPECT_EQ(g.Rules[3].Label(), "at g/more/x.grammar line 2");
  EXPECT_EQ(g.Rules[1].Label(), "at line 3");

  // A file list reads like one file including the next.
  Grammar listed = ReadGrammar({{"g/main.grammar", "%start s\ns:\n  t u\n"}, {"g/ddl.grammar", "t:\n  'b'\n"},
                                {"g/x.grammar", "u:\n  'c'\n"}},
                               ResolveTokenName);
  EXPECT_EQ(RuleTexts(listed), RuleTexts(g));

  // Errors name the included file and its line; a %ifdef section stays inside its file.
  const struct {
    const char* Main;
    const char* Error;
  } errors[] = {
      {"%start v\n%include broken.grammar\n", "g/broken.grammar, line 3: unknown token NOSUCHTOKEN (a keyword is declared in src/grammar/keywords.txt)"},
      {"%start v\n%include nosuch.grammar\n", "line 2: cannot read g/nosuch.grammar"},
      {"%start v\n%include open.grammar\n%endif\n", "g/open.grammar, line 1: %ifdef without %endif"},
      {"%start v\n%ifdef x\nv:\n  'a'\n%include close.grammar\n", "g/close.grammar, line 1: %endif without %ifdef"},
      {"%start s\ns:\n  1 'a'\n%include dup.grammar\n", "g/dup.grammar, line 2: rule number used twice: 1"},
  };
  auto withDup = Files({{"g/broken.grammar", "\nv:\n  'a' NOSUCHTOKEN\n"}, {"g/open.grammar", "%ifdef x\nv:\n  'a'\n"},
                        {"g/close.grammar", "%endif\n"}, {"g/dup.grammar", "s:\n  1 'b'\n"}});
  for (const auto& e : errors) EXPECT_EQ(ErrorOf({{"g/main.grammar", e.Main}}, withDup, {"x"}), e.Error) << e.Main;
}

// A file the including file's folder lacks is looked for in the include folders, in order (the
// build's generated grammar files); the including folder wins.
TEST(LalrGen, IncludeFoldersAreSearchedAfterTheIncludingFolder) {
  auto load = Files({
      {"g/here.grammar", "t:\n  'a'\n"},
      {"gen1/sub/made.grammar", "u:\n  'b'\n"},
      {"gen2/sub/made.grammar", "u:\n  'c'\n"},
      {"gen2/here.grammar", "t:\n  'd'\n"},
  });
  ReadOptions options{{}, nullptr, false, load, {"gen1", "gen2"}};
  Grammar g = ReadGrammar({{"g/main.grammar", "%start s\ns:\n  t u\n%include here.grammar\n%include sub/made.grammar\n"}},
                          ResolveTokenName, options);
  EXPECT_EQ(RuleTexts(g), (std::vector<std::string>{"s: t u", "t: #97", "u: #98"}));
  EXPECT_EQ(g.Files, (std::vector<std::string>{"g/main.grammar", "g/here.grammar", "gen1/sub/made.grammar"}));
  options.IncludeDirs = {"gen3"};
  EXPECT_THROW(ReadGrammar({{"g/main.grammar", "%start s\ns:\n  u\n%include sub/made.grammar\n"}}, ResolveTokenName, options),
               GrammarError);
}

TEST(LalrGen, OrderLinesPlaceUnnumberedRulesWhereverTheyAreWritten) {
  const std::string head = "%start s\ns:\n  1 a\n  2 b c\n%order 1 b\n%order 1 a\n%order 2 c\n";
  const std::string a = "a:\n  'x'\n  a 'x'\n";
  const std::string b = "b:\n  'y'\n";
  const std::string c = "c:\n  [ 'z' ]\n";
  Grammar g = ReadGrammar({{"main", head + a + b + c}}, ResolveTokenName);
  EXPECT_EQ(RuleTexts(g), (std::vector<std::string>{"s: a", "b: #121", "a: #120", "a: a #120", "s: b c", "c: #122",
                                                    "c:"}));
  // The same rules in other files and another order make the same tables.
  Grammar moved = ReadGrammar({{"main", head}, {"x", c + a}, {"y", b}}, ResolveTokenName);
  EXPECT_EQ(Tables(moved), Tables(g));
  // OrderLines writes what keeps the order.
  Grammar unordered = ReadGrammar({{"main", "%start s\ns:\n  1 a\n  2 b c\n" + b + a + c}}, ResolveTokenName);
  EXPECT_EQ(OrderLines(unordered), "%order 2 b a c\n");
  Grammar reordered = ReadGrammar({{"main", "%start s\ns:\n  1 a\n  2 b c\n"}, {"x", c + a + b + OrderLines(unordered)}},
                                  ResolveTokenName);
  EXPECT_EQ(RuleTexts(reordered), RuleTexts(unordered));

  const struct {
    std::string Text;
    const char* Error;
  } errors[] = {
      {"%start s\ns:\n  1 a\n" + a + "%order 7 a\n", "line 7: %order follows rule 7, which does not exist"},
      {"%start s\ns:\n  1 a\n" + a + "%order 1 s a\n", "line 7: %order names s, whose rules are numbered"},
      {"%start s\ns:\n  1 a\n" + a + "%order 1 a a\n", "line 7: %order names a twice"},
      {"%start s\ns:\n  1 a\n" + a + "%order 1 a d\n", "line 7: %order names d, which has no rules"},
      {"%start s\ns:\n  1 a b\n" + a + b + "%order 1 a\n", "line 8: b has no place in the rule order: name it in a %order line"},
      {"%start s\ns:\n  1 a\n" + a + "%order a\n", "line 7: %order takes a rule number (0: before the first) and nonterminals"},
  };
  for (const auto& e : errors) EXPECT_EQ(ErrorOf({{"main", e.Text}}, nullptr), e.Error) << e.Text;
}

// core's tables are those of the original system: not one entry may move. A changed hash means
// the core dialect's parse tables changed, which no change to lalrgen or to the oracle sections may
// cause.
TEST(LalrGen, CoreTablesAreByteIdentical) {
  std::optional<std::string> text = ReadFileText(VC_GRAMMAR_FILE);
  ASSERT_TRUE(text) << VC_GRAMMAR_FILE;
  Grammar g = ReadGrammar(*text, ResolveTokenName, {{}, NodeTypeExists, true});
  std::ostringstream out;
  WriteTables(out, g, BuildLalr(g), "SqlParseTables", "sql.grammar");
  uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
  for (unsigned char c : out.str()) hash = (hash ^ c) * 0x100000001b3;
  EXPECT_EQ(hash, 0x2a889cabaf8998edu);
}

TEST(LalrGen, SqlGrammarCounts) {
  std::ifstream in(VC_GRAMMAR_FILE);
  ASSERT_TRUE(in) << VC_GRAMMAR_FILE;
  std::stringstream text;
  text << in.rdbuf();
  Built b = Build(text.str());
  EXPECT_EQ(b.a.ShiftReduce, 911);
  EXPECT_EQ(b.a.ShiftReduceWithoutPrecedence, 41);
  EXPECT_EQ(b.a.ReduceReduce, 0);
  EXPECT_EQ(b.a.ActionEntries(), 39572);
  EXPECT_EQ(b.a.LargestState(), 504);
  EXPECT_EQ(b.a.States.size(), 1368u);
  EXPECT_EQ(b.a.GotoEntries(), 2392);
  // The conflicts resolved without precedence are exactly these rules (by number) and tokens.
  std::map<int, std::set<std::string>> noPrecedence;
  for (const auto& c : b.a.Conflicts)
    if (c.WithoutPrecedence)
      noPrecedence[b.g.Rules[static_cast<size_t>(c.Rule)].Number].insert(TokenDisplayName(c.Token));
  const std::set<std::string> nameWordFollowers = {"'%'", "'('", "'+'", "'-'", "'^'", "OP",
                                                   "NOT", "LIKE", "BETWEEN", "IS", "AT", "TYPECAST"};
  std::map<int, std::set<std::string>> expected = {
      {281, {"WITH"}}, {282, {"WITH"}},          // TIMESTAMP, TIMESTAMP (n)
      {524, nameWordFollowers},                   // BOTH
      {560, nameWordFollowers},                   // LEADING
      {610, nameWordFollowers},                   // TRAILING
      {548, {"'('"}}, {612, {"'('"}},             // EXTRACT, TRIM
      {437, {"')'"}},                             // a parenthesised query as an operand
  };
  EXPECT_EQ(noPrecedence, expected);
}

}  // namespace
}  // namespace lalrgen
