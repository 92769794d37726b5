// The Dialect menu: the choice is kept, checks and Format use it, the file dialogs and folders
// take its file kinds, and the editor colours the text as the dialect reads it.
#include <QActionGroup>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>
#include <string>
#include <tuple>
#include <vector>

#include "app/ErrorListView.h"
#include "app/GuiFixture.h"
#include "app/SqlEditor.h"
#include "app/SqlLexer.h"

namespace vc::app::testing {
namespace {

QAction* DialectAction(TMainForm& window, const char* name) {
  return window.findChild<QAction*>(QString("Dialect_") + name);
}

// Colours what is not coloured yet, as painting does (colouring from 0 would start over).
void Colourise(TSqlEditor& editor) {
  editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE,
                       static_cast<unsigned long>(editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED)), -1L);
}

// The style at a 1-based line and byte column, once the whole text is coloured.
int StyleAt(TSqlEditor& editor, int line, int column) {
  Colourise(editor);
  long pos = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
  return static_cast<int>(
      editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos + column - 1)));
}

std::vector<int> AllStyles(TSqlEditor& editor) {
  Colourise(editor);
  std::vector<int> styles;
  long n = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  for (long i = 0; i < n; ++i)
    styles.push_back(static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i))));
  return styles;
}

using L = TOracleSqlLexer;

TEST_F(GuiTest, TheDialectChoiceIsKeptForTheNextWindow) {
  // A fresh store: the default dialect, and the status bar says which.
  EXPECT_TRUE(DialectAction(*window, "core")->isChecked());
  EXPECT_FALSE(DialectAction(*window, "oracle")->isChecked());
  EXPECT_EQ(window->DialectPanel->text(), "Dialect: Core SQL");

  DialectAction(*window, "oracle")->trigger();
  EXPECT_TRUE(DialectAction(*window, "oracle")->isChecked());
  EXPECT_FALSE(DialectAction(*window, "core")->isChecked());
  EXPECT_EQ(window->DialectPanel->text(), "Dialect: Oracle SQL and scripts");
  EXPECT_NE(dynamic_cast<TOracleSqlLexer*>(window->mwEditor->Lexer()), nullptr);
  ASSERT_TRUE(window->close());

  window = std::make_unique<TMainForm>(&dialogs);
  window->show();
  EXPECT_EQ(window->Settings.Dialect, "oracle");
  EXPECT_TRUE(DialectAction(*window, "oracle")->isChecked());
  EXPECT_EQ(window->DialectPanel->text(), "Dialect: Oracle SQL and scripts");
  EXPECT_NE(dynamic_cast<TOracleSqlLexer*>(window->mwEditor->Lexer()), nullptr);

  // A stored name this version does not know reads as the default.
  window->Settings.Dialect = "no such dialect";
  ASSERT_TRUE(window->close());
  window = std::make_unique<TMainForm>(&dialogs);
  EXPECT_EQ(window->Settings.Dialect, "core");
  EXPECT_TRUE(DialectAction(*window, "core")->isChecked());
  EXPECT_NE(dynamic_cast<TSqlLexer*>(window->mwEditor->Lexer()), nullptr);
}

TEST_F(GuiTest, CheckAndFormatUseTheChosenDialect) {
  const std::string script =
      "SET SERVEROUTPUT ON\n"
      "PROMPT loading\n"
      "SELECT q'[it's]' AS s FROM dual;\n";
  QString path = Write("script.sql", script);
  window->OpenFiles({path});
  List().SetTicked(IndexOf("script.sql"), true);
  window->AcParseSqlExecute();
  EXPECT_EQ(Entry("script.sql").Status, fsInvalid);

  DialectAction(*window, "oracle")->trigger();
  // Changing the dialect checks nothing again.
  EXPECT_EQ(Entry("script.sql").Status, fsInvalid);
  window->AcParseSqlExecute();
  EXPECT_EQ(Entry("script.sql").Status, fsValid);
  EXPECT_TRUE(Entry("script.sql").Errors.empty());

  // Format reads the text in the dialect too: core refuses it, oracle formats it.
  Select("script.sql");
  DialectAction(*window, "core")->trigger();
  dialogs.Asked.clear();
  window->FormatSql();
  ASSERT_EQ(dialogs.Asked.size(), 1);
  EXPECT_TRUE(dialogs.Asked[0].contains("syntax error")) << dialogs.Asked[0].toStdString();
  DialectAction(*window, "oracle")->trigger();
  dialogs.Asked.clear();
  window->FormatSql();
  EXPECT_TRUE(dialogs.Asked.isEmpty()) << dialogs.Asked.join("; ").toStdString();
  EXPECT_NE(window->mwEditor->Bytes().find("q'[it's]'"), std::string::npos);
}

// Core stays the first choice; when it rejects files that the oracle dialect accepts, the status
// bar says so and offers the switch, which checks again.
TEST_F(GuiTest, CoreOffersOracleForFilesOnlyOracleAccepts) {
  window->OpenFiles({Write("broken.sql", "SELECT FROM;\n")});
  auto* offer = window->findChild<QToolButton*>("OracleOffer");
  ASSERT_NE(offer, nullptr);
  List().SetTicked(IndexOf("broken.sql"), true);
  window->AcParseSqlExecute();
  EXPECT_TRUE(offer->isHidden());  // invalid in both
  window->OpenFiles({Write("script.sql", "SET SERVEROUTPUT ON\nSELECT q'[it's]' AS s FROM dual;\n")});
  List().SetTicked(IndexOf("script.sql"), true);
  window->AcParseSqlExecute();
  EXPECT_EQ(Entry("script.sql").Status, fsInvalid);
  EXPECT_FALSE(offer->isHidden());
  EXPECT_EQ(window->statusBar()->currentMessage(), "1 file with errors in Core SQL is valid in Oracle SQL and scripts");
  offer->click();
  EXPECT_TRUE(DialectAction(*window, "oracle")->isChecked());
  EXPECT_EQ(Entry("script.sql").Status, fsValid);
  EXPECT_EQ(Entry("broken.sql").Status, fsInvalid);
  EXPECT_TRUE(offer->isHidden());
}

TEST_F(GuiTest, OracleOpensPlSqlSourcesFromFoldersAndDialogs) {
  Write("src/a.sql", "SELECT 1 FROM dual;\n");
  Write("src/b.PKS", "CREATE PACKAGE p AS END;\n/\n");
  Write("src/c.txt", "text\n");
  QString folder = QString::fromStdString((dir.Path() / "src").string());

  EXPECT_FALSE(window->BuildOpenFilter().contains("*.pks"));
  window->FileSaveAs();
  EXPECT_EQ(dialogs.SaveFilter, "SQL  Files (*.SQL);;Text Files (*.TXT)");
  window->OpenCommandLine({folder});
  EXPECT_GE(IndexOf("a.sql"), 0);
  EXPECT_EQ(IndexOf("b.PKS"), -1);
  window->AcFileCloseAllExecute();

  window->SetDialect("oracle");
  window->FileNew();  // Save As needs a shown file
  window->FileSaveAs();
  for (const char* pattern : {"*.sql", "*.pks", "*.pkb", "*.pls", "*.plb", "*.prc", "*.fnc", "*.trg", "*.tps", "*.tpb"}) {
    EXPECT_TRUE(window->BuildOpenFilter().contains(pattern)) << pattern;
    EXPECT_TRUE(dialogs.SaveFilter.contains(pattern, Qt::CaseInsensitive)) << pattern;
  }
  window->OpenCommandLine({folder});
  EXPECT_GE(IndexOf("a.sql"), 0);
  EXPECT_GE(IndexOf("b.PKS"), 0);
  EXPECT_EQ(IndexOf("c.txt"), -1);
}

struct THighlightCase {
  const char* Text;
  std::vector<std::tuple<int, int, int>> Styles;  // line, column, style
};

TEST_F(GuiTest, OracleColoursScriptLinesVariablesAndQuotes) {
  const std::vector<THighlightCase> cases = {
      // Script command lines, abbreviated, in any letter case; a remark's text is a comment.
      {"REM a comment", {{1, 1, L::ScriptCommand}, {1, 5, L::CommentLine}}},
      {"rema select", {{1, 1, L::ScriptCommand}, {1, 6, L::CommentLine}}},
      {"pro Hello", {{1, 1, L::ScriptCommand}, {1, 5, L::ScriptText}}},
      {"SET SERVEROUTPUT ON", {{1, 1, L::ScriptCommand}, {1, 5, L::ScriptCommand}}},
      {"@@sub.sql", {{1, 1, L::ScriptCommand}, {1, 3, L::ScriptText}}},
      {"spool out.log", {{1, 1, L::ScriptCommand}, {1, 7, L::ScriptText}}},
      {"DEFINE x = 1", {{1, 1, L::ScriptCommand}, {1, 8, L::ScriptText}}},
      {"WHENEVER SQLERROR EXIT FAILURE", {{1, 1, L::ScriptCommand}, {1, 10, L::ScriptCommand}}},
      // SET inside a statement is SQL; SET TRANSACTION is a statement.
      {"UPDATE t\nSET a = 1;", {{2, 1, L::Keyword}, {2, 5, L::Identifier}}},
      {"SET TRANSACTION READ ONLY;", {{1, 1, L::Keyword}}},
      // Substitution variables, and none once substitution is off.
      {"SELECT &col, &&tab, &1 FROM dual;",
       {{1, 8, L::SubstitutionVariable}, {1, 14, L::SubstitutionVariable}, {1, 21, L::SubstitutionVariable},
        {1, 24, L::Keyword}}},
      {"SET DEFINE OFF\nSELECT &x FROM dual;", {{2, 8, L::Default}, {2, 9, L::Identifier}}},
      // q-quoted strings with any delimiter, over lines; plain strings and bind variables.
      {"SELECT q'[it's]', Q'<b>', nq'(c)', q'!d!' FROM dual;",
       {{1, 8, L::QQuotedString}, {1, 16, L::QQuotedString}, {1, 19, L::QQuotedString},
        {1, 27, L::QQuotedString}, {1, 36, L::QQuotedString}, {1, 43, L::Keyword}}},
      {"SELECT q'{a\nb}' FROM dual;", {{2, 1, L::QQuotedString}, {2, 5, L::Keyword}}},
      {"SELECT 'x' FROM dual WHERE a = :b;", {{1, 8, L::SingleQuotedString}, {1, 32, L::BindVariable}}},
      // PL/SQL words, whether or not the keyword table holds them; the "/" line ends the unit.
      {"DECLARE\n  x PLS_INTEGER;\nBEGIN\n  LOOP EXIT; END LOOP;\nEXCEPTION\n  WHEN OTHERS THEN NULL;\nEND;\n/",
       {{1, 1, L::Keyword}, {2, 3, L::Identifier}, {2, 5, L::Keyword}, {3, 1, L::Keyword}, {4, 3, L::Keyword},
        {4, 8, L::Keyword}, {5, 1, L::Keyword}, {8, 1, L::ScriptCommand}}},
      {"BEGIN\n  IF a THEN NULL; ELSIF b THEN PRAGMA x; END IF;\nEND;\n/",
       {{2, 19, L::Keyword}, {2, 33, L::Keyword}}},
      // Comments, numbers, operators.
      {"-- note\nSELECT 1.5 /* c */ + 2 FROM dual;",
       {{1, 1, L::CommentLine}, {2, 8, L::Number}, {2, 12, L::Comment}, {2, 20, L::Operator}}},
  };
  window->SetDialect("oracle");
  TSqlEditor& editor = *window->mwEditor;
  for (const auto& c : cases) {
    editor.SetBytes(c.Text);
    for (const auto& [line, column, style] : c.Styles)
      EXPECT_EQ(StyleAt(editor, line, column), style) << c.Text << " at " << line << "," << column;
  }
}

TEST_F(GuiTest, CoreColouringIsTheEditorComponentsSqlLexer) {
  TSqlEditor& editor = *window->mwEditor;
  ASSERT_NE(dynamic_cast<TSqlLexer*>(editor.Lexer()), nullptr);
  // What the core colouring has always done with the oracle dialect's forms.
  editor.SetBytes("REM x\nSELECT &a, :b FROM dual; -- c");
  EXPECT_EQ(StyleAt(editor, 1, 1), QsciLexerSQL::Identifier);
  EXPECT_EQ(StyleAt(editor, 2, 1), QsciLexerSQL::Keyword);
  EXPECT_EQ(StyleAt(editor, 2, 8), QsciLexerSQL::Operator);
  EXPECT_EQ(StyleAt(editor, 2, 9), QsciLexerSQL::Identifier);
  EXPECT_EQ(StyleAt(editor, 2, 12), QsciLexerSQL::Operator);
  EXPECT_EQ(StyleAt(editor, 2, 27), QsciLexerSQL::CommentLine);
  // Back from oracle, the same.
  window->SetDialect("oracle");
  window->SetDialect("core");
  ASSERT_NE(dynamic_cast<TSqlLexer*>(editor.Lexer()), nullptr);
  EXPECT_EQ(StyleAt(editor, 1, 1), QsciLexerSQL::Identifier);
}

TEST_F(GuiTest, OracleColouringAfterAnEditEqualsAFreshColouring) {
  // A long script, so that colouring restarts from a recorded line; then edits that change how
  // the lines after them read (a unit opened, a comment opened, substitution turned off).
  std::string script;
  for (int i = 0; i < 6 * TOracleSqlLexer::kCheckpointLines; ++i)
    script += i % 3 == 0 ? "SET ECHO ON\n" : i % 3 == 1 ? "SELECT &v, q'[;]' FROM dual;\n" : "PROMPT x\n";
  window->SetDialect("oracle");
  TSqlEditor& editor = *window->mwEditor;
  editor.SetBytes(script);
  AllStyles(editor);
  // In text order, so that each edit is coloured from a line recorded after the ones before it.
  const int k = TOracleSqlLexer::kCheckpointLines;
  const std::vector<std::pair<int, std::string>> edits = {
      {k + 2, "SET DEFINE OFF\n"},
      {2 * k + 5, "SELECT &w FROM dual;\n"},
      {3 * k + 1, "BEGIN\n"},
      {4 * k + 3, "SET ECHO OFF\n"},
      {5 * k, "/* a\n b */\n"},
  };
  for (const auto& [line, text] : edits) {
    editor.insertAt(QString::fromStdString(text), line - 1, 0);
    std::vector<int> edited = AllStyles(editor);
    TSqlEditor fresh;
    fresh.SetDialect("oracle");
    fresh.SetBytes(editor.Bytes());
    EXPECT_EQ(edited, AllStyles(fresh)) << "after inserting " << text << " at line " << line;
  }
  // An edit while the core colouring is in use, then back to oracle.
  window->SetDialect("core");
  editor.insertAt("SET DEFINE OFF\n", 1, 0);
  AllStyles(editor);
  window->SetDialect("oracle");
  TSqlEditor fresh;
  fresh.SetDialect("oracle");
  fresh.SetBytes(editor.Bytes());
  EXPECT_EQ(AllStyles(editor), AllStyles(fresh));
}

TEST_F(GuiTest, OracleColouringAfterAnEditInsideALongLineEqualsAFreshColouring) {
  // One line of many statements, long enough that colouring restarts from places inside it; then
  // edits that change how the rest of the line reads, some of them right after a blank (where such
  // a place is recorded).
  std::string line = "CREATE TABLE t AS SELECT ";
  for (int i = 0; line.size() < 8 * TOracleSqlLexer::kCheckpointBytes; ++i)
    line += i % 50 == 49 ? "10; SET ECHO ON; SELECT " : "a + 1, 'x', q'[;]', &v, :b, \"Q\", 10 , ";
  const std::string text = "PROMPT x\n" + line + "1 FROM dual;\nSELECT 2 FROM dual;\n";
  window->SetDialect("oracle");
  TSqlEditor& editor = *window->mwEditor;
  editor.SetBytes(text);
  AllStyles(editor);
  auto afterBlank = [&editor](size_t from) {
    std::string bytes = editor.Bytes();
    return static_cast<long>(bytes.find(' ', from) + 1);
  };
  // Places are recorded about k bytes apart from the line's start (byte 9) on.
  const size_t k = TOracleSqlLexer::kCheckpointBytes;
  struct Edit {
    long At;
    std::string Insert;  // empty: delete one byte
  };
  const std::vector<Edit> edits = {
      {afterBlank(k + 9), "/\n"},       {afterBlank(2 * k), ".\n"},     {afterBlank(2 * k + 7), "SET "},
      {afterBlank(3 * k), "LIST "},     {static_cast<long>(text.find("10 ,", 4 * k) + 2), "M"},
      {afterBlank(4 * k + 100), "'"},   {afterBlank(5 * k), "/* "},   {afterBlank(5 * k + 50), ""},
      {afterBlank(6 * k), ""},          {static_cast<long>(text.find(" FROM dual;")), "x"},
  };
  for (const Edit& e : edits) {
    if (e.Insert.empty()) editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(e.At), 1L);
    else editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(e.At), e.Insert.c_str());
    std::vector<int> edited = AllStyles(editor);
    TSqlEditor fresh;
    fresh.SetDialect("oracle");
    fresh.SetBytes(editor.Bytes());
    ASSERT_EQ(edited, AllStyles(fresh)) << "after \"" << e.Insert << "\" at byte " << e.At;
    // Undone, the line is coloured as before.
    editor.undo();
    fresh.SetBytes(editor.Bytes());
    ASSERT_EQ(AllStyles(editor), AllStyles(fresh)) << "after undoing \"" << e.Insert << "\" at byte " << e.At;
    editor.redo();
  }
}

TEST_F(GuiTest, TypingIntoALongLineActsAsTypingIntoAShortOne) {
  // Typed text lands at the caret, is coloured as a fresh colouring colours it and goes in one
  // Undo, alike in a short line and in one long enough to be typed into another way.
  std::string longLine = "SELECT ";
  while (longLine.size() < 2 * static_cast<size_t>(TSqlEditor::kLongLine)) longLine += "a + 1, 'x', ";
  struct Case {
    const char* Dialect;
    std::string Line;
  };
  const Case cases[] = {{"core", "SELECT a + 1, 'x', "}, {"core", longLine}, {"oracle", "SELECT a + 1, 'x', "}, {"oracle", longLine}};
  TSqlEditor& editor = *window->mwEditor;
  editor.setFocus();
  for (const Case& c : cases) {
    const std::string text = "PROMPT x\n" + c.Line + "1 FROM dual;\nSELECT 2 FROM dual;\n";
    const int column = static_cast<int>(c.Line.size()) + 2;  // after "1 "
    window->SetDialect(c.Dialect);
    editor.LoadBytes(text);
    AllStyles(editor);
    editor.SetCaret(2, column);
    QTest::keyClicks(&editor, "b2 'it");
    QCoreApplication::processEvents();
    std::string typed = text;
    typed.insert(9 + static_cast<size_t>(column) - 1, "b2 'it");
    ASSERT_EQ(editor.Bytes(), typed) << c.Dialect << " " << c.Line.size();
    EXPECT_EQ(editor.CaretColumn(), column + 6) << c.Dialect << " " << c.Line.size();
    TSqlEditor fresh;
    fresh.SetDialect(c.Dialect);
    fresh.SetBytes(typed);
    EXPECT_EQ(AllStyles(editor), AllStyles(fresh)) << c.Dialect << " " << c.Line.size();
    editor.undo();
    EXPECT_EQ(editor.Bytes(), text) << c.Dialect << " " << c.Line.size();
    // A selection is replaced, in virtual space the gap is filled: the editor component's own ways.
    editor.SendScintilla(QsciScintillaBase::SCI_SETSELECTION, 17UL, 16L);  // the "a" after SELECT
    QTest::keyClicks(&editor, "z");
    EXPECT_EQ(editor.Bytes().substr(0, 21), "PROMPT x\nSELECT z + 1") << c.Dialect << " " << c.Line.size();
    editor.SetCaret(2, static_cast<int>(c.Line.size() + 12 + 4));  // three columns past "dual;"
    QTest::keyClicks(&editor, "y");
    EXPECT_NE(editor.Bytes().find("dual;   y\nSELECT 2"), std::string::npos) << c.Dialect << " " << c.Line.size();
    editor.setModified(false);
  }
}

TEST_F(GuiTest, OracleColouringFollowsATokenFarPastTheRangeAsked) {
  // A q-quoted string longer than the scanner's first window, coloured from its first lines only.
  std::string text = "SELECT q'[";
  while (text.size() < 3 * TOracleSqlLexer::kWindowBytes) text += "words and words and words\n";
  text += "]' FROM dual;\n";
  window->SetDialect("oracle");
  TSqlEditor& editor = *window->mwEditor;
  editor.SetBytes(text);
  editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, 100L);
  auto styleAt = [&editor](long pos) {
    return static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
  };
  EXPECT_EQ(styleAt(7), TOracleSqlLexer::QQuotedString);
  EXPECT_EQ(styleAt(static_cast<long>(text.size()) - 13), TOracleSqlLexer::QQuotedString);
  EXPECT_EQ(StyleAt(editor, editor.lines() - 1, 4), TOracleSqlLexer::Keyword);
}

}  // namespace
}  // namespace vc::app::testing
