// What the window shows is the truth about the text: marks, counts and colours fit the text as it
// is now, and every pane and command can be reached from the keyboard.
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolTip>
#include <filesystem>
#include <sstream>

#include "app/ErrorListView.h"
#include "app/FontDialog.h"
#include "app/GuiFixture.h"
#include "app/SqlLexer.h"
#include "cli/CheckCommand.h"
#include "process/ExecutablePath.h"

namespace vc::app::testing {
namespace {

const char* kTwoErrors = "SELECT a b c FROM t;\n\n\tSELECT 1;\n";

bool HasErrorMarks(TSqlEditor& editor) {
  if (editor.markerFindNext(0, 1 << TSqlEditor::kErrorMarker) >= 0) return true;
  long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  for (long pos = 0; pos < length; ++pos)
    if (editor.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, static_cast<unsigned long>(editor.ErrorIndicator()),
                             pos))
      return true;
  return false;
}

class WindowResultsTest : public GuiTest {
 protected:
  void CheckShown(const QString& name) {
    Select(name);
    List().SetTicked(IndexOf(name), true);
    window->AcParseSqlExecute();
  }
};

TEST_F(WindowResultsTest, TheFirstEditClearsTheMarksAndTheListSaysTheyAreOld) {
  QString f = Write("f.sql", kTwoErrors);
  window->OpenFiles({f});
  CheckShown("f.sql");
  ASSERT_TRUE(HasErrorMarks(*window->mwEditor));
  EXPECT_EQ(window->ErrorCountPanel->text(), "2 errors");

  window->mwEditor->insertAt("\n\n", 0, 0);  // every error moves two lines down
  QCoreApplication::processEvents();
  EXPECT_FALSE(HasErrorMarks(*window->mwEditor));
  EXPECT_EQ(window->ErrorCountPanel->text(), "2 errors (before the last edits)");
  EXPECT_EQ(window->lvsqlerror->topLevelItemCount(), 2);
  // Shown again, the file still has no marks in the wrong places.
  Select("Untitled");
  Select("f.sql");
  EXPECT_FALSE(HasErrorMarks(*window->mwEditor));

  window->AcParseSqlExecute();  // saves, checks: the marks are the new text's
  EXPECT_TRUE(HasErrorMarks(*window->mwEditor));
  EXPECT_EQ(window->ErrorCountPanel->text(), "2 errors");
  EXPECT_EQ(window->lvsqlerror->topLevelItem(0)->text(0), "3,12");
}

TEST_F(WindowResultsTest, FormatClearsTheVerdictItMadeOld) {
  QString f = Write("f.sql", kTwoErrors);
  window->OpenFiles({f});
  CheckShown("f.sql");
  ASSERT_EQ(Entry("f.sql").Status, fsInvalid);
  window->mwEditor->SetBytes("select a from t;\n");
  window->FormatSql();
  ASSERT_NE(window->mwEditor->Bytes(), "select a from t;\n");
  EXPECT_EQ(window->lvsqlerror->topLevelItemCount(), 0);
  EXPECT_EQ(window->ErrorCountPanel->text(), "");
  EXPECT_EQ(Entry("f.sql").Status, fsNotChecked);
  EXPECT_FALSE(HasErrorMarks(*window->mwEditor));
}

TEST_F(WindowResultsTest, FormatGivesTheCommandLinesBytes) {
  const std::string texts[] = {"-- heading\nselect 1 from dual;\n", "/* c */ select a from t;\r\nselect b from u;\r\n",
                               "\xEF\xBB\xBFselect 1 from dual;"};
  for (const std::string& text : texts) {
    window->mwEditor->SetBytes(text);
    window->FormatSql();
    std::istringstream in(text);
    std::ostringstream out, err;
    ASSERT_EQ(cli::Run({"--format", "-"}, in, out, err), 0) << err.str();
    EXPECT_EQ(window->mwEditor->Bytes(), out.str()) << text;
  }
  window->mwEditor->SetBytes("-- heading\nselect 1 from dual;\n");
  window->FormatSql();
  EXPECT_TRUE(window->mwEditor->Bytes().starts_with("-- heading\n")) << window->mwEditor->Bytes();
}

TEST_F(WindowResultsTest, OpenSelectsAndShowsTheFileAndSaveAsRenamesThePath) {
  QString a = Write("a.sql", "SELECT 'a' FROM dual;\n");
  dialogs.OpenNames = {a};
  window->FileOpen();
  EXPECT_TRUE(List().Item(IndexOf("a.sql"))->isSelected());
  EXPECT_EQ(window->mwEditor->Bytes(), "SELECT 'a' FROM dual;\n");
  EXPECT_EQ(window->StatusPanels[2]->text(), a);

  Select("Untitled");
  window->mwEditor->SetBytes("SELECT 2 FROM dual;\n");
  QString saved = QString::fromStdString((dir.Path() / "new.sql").string());
  dialogs.SaveNames = {saved};
  ASSERT_TRUE(window->FileSaveAs());
  EXPECT_EQ(window->StatusPanels[2]->text(), saved);
  EXPECT_EQ(List().Selected()->text(0), "new.sql");
}

TEST_F(WindowResultsTest, OracleColouringOfAShownScriptFollowsTheViewAnywhere) {
  // A script's usual head (a licence in remarks, settings, prompts), then statements, shown in the
  // window and scrolled: every shown line is coloured as a colouring of the whole text colours it.
  std::string script;
  for (int i = 0; i < 40; ++i) script += i % 5 == 0 ? "rem\n" : "rem   some words of the licence, (c) and \"quotes\"\n";
  script += "\nSET ECHO OFF\nSET VERIFY OFF\n\n-- Exit on any error\nWHENEVER SQLERROR EXIT SQL.SQLCODE\n\nPROMPT\n";
  for (int i = 0; i < 200; ++i) script += "PROMPT line 'x'\nSELECT &v, q'[;]' FROM dual WHERE a = :b;\n";
  QString f = Write("script.sql", script);
  window->SetDialect("oracle");
  window->resize(900, 600);
  window->OpenFiles({f});
  TSqlEditor& editor = *window->mwEditor;
  TSqlEditor fresh;
  fresh.SetDialect("oracle");
  fresh.SetBytes(script);
  using B = QsciScintillaBase;
  fresh.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
  int keywords = 0;
  for (int first : {0, 1, 2, 30, 31, 60, 100, 300, 120, 400}) {
    editor.SendScintilla(B::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(first));
    editor.viewport()->repaint();
    QApplication::processEvents();
    int visible = static_cast<int>(editor.SendScintilla(B::SCI_LINESONSCREEN));
    int last = std::min(first + visible, editor.lines()) - 1;
    long from = editor.SendScintilla(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    long to = editor.SendScintilla(B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
    for (long pos = from; pos < to; ++pos) {
      long style = editor.SendScintilla(B::SCI_GETSTYLEAT, static_cast<unsigned long>(pos));
      ASSERT_EQ(style, fresh.SendScintilla(B::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)))
          << "first visible line " << first << ", byte " << pos;
      keywords += style == TOracleSqlLexer::Keyword ? 1 : 0;
    }
  }
  EXPECT_GT(keywords, 0);
}

TEST_F(WindowResultsTest, MarksNameTheirErrorsInTooltipsAndPositionsShowWhole) {
  std::string text(12000, '\n');
  text += std::string(300, ' ') + "SELECT FROM dual;\n";
  QString f = Write("f.sql", text);
  window->OpenFiles({f});
  CheckShown("f.sql");
  TSqlEditor& editor = *window->mwEditor;
  ASSERT_EQ(window->lvsqlerror->topLevelItemCount(), 1);
  QString position = window->lvsqlerror->topLevelItem(0)->text(0);
  EXPECT_EQ(position, "12001,308");
  EXPECT_GE(window->lvsqlerror->columnWidth(0), window->lvsqlerror->fontMetrics().horizontalAdvance(position));

  EXPECT_TRUE(editor.ErrorTip(12000, -1).contains("FROM")) << editor.ErrorTip(12000, -1).toStdString();
  long at = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 12000UL) + 307;
  EXPECT_EQ(editor.ErrorTip(-1, at), editor.ErrorTip(12000, -1));
  EXPECT_EQ(editor.ErrorTip(-1, at - 2), "");
  EXPECT_EQ(editor.ErrorTip(11999, -1), "");
}

TEST_F(WindowResultsTest, RestingTheMouseOnASquiggleOrAGutterMarkShowsItsError) {
  QString f = Write("f.sql", "SELECT 1 FROM dual;\nSELECT FROM dual;\n");
  window->OpenFiles({f});
  CheckShown("f.sql");
  TSqlEditor& editor = *window->mwEditor;
  editor.viewport()->repaint();
  using B = QsciScintillaBase;
  const long from = editor.SendScintilla(B::SCI_POSITIONFROMLINE, 1UL) + 7;  // "FROM" on line 2
  const int x = static_cast<int>(editor.SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, from + 1));
  const int y = static_cast<int>(editor.SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, from + 1));
  const QString expected = editor.ErrorTip(1, -1);
  ASSERT_TRUE(expected.contains("FROM")) << expected.toStdString();
  struct Case {
    const char* Where;
    long Position;
    int X, Y;
    QString Tip;
  };
  const Case cases[] = {
      {"squiggle", from + 1, x, y, expected},
      {"gutter mark", -1, 2, y, expected},
      {"plain word", 2, static_cast<int>(editor.SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, 2L)),
       static_cast<int>(editor.SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, 2L)), QString()},
  };
  for (const Case& c : cases) {
    QToolTip::hideText();
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);
    emit editor.SCN_DWELLSTART(static_cast<int>(c.Position), c.X, c.Y);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.Tip) << c.Where;
    emit editor.SCN_DWELLEND(static_cast<int>(c.Position), c.X, c.Y);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);
  }
}

TEST_F(WindowResultsTest, EveryPaneAndListCommandIsReachableFromTheKeyboard) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QString a = Write("a.sql", "SELECT 'a' FROM dual;\n"), b = Write("b.sql", "SELECT 'b' FROM dual;\n");
  window->OpenFiles({a, b});
  window->mwEditor->setFocus();
  QTest::keyClick(window.get(), Qt::Key_F6);
  EXPECT_TRUE(window->lvsqlerror->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  ASSERT_TRUE(List().hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_TRUE(window->lvsqlerror->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  ASSERT_TRUE(List().hasFocus());

  // Arrows select (and show) while the keys stay in the list; Space ticks.
  List().setCurrentItem(List().Item(IndexOf("a.sql")));
  QTest::keyClick(&List(), Qt::Key_Down);
  EXPECT_TRUE(List().Item(IndexOf("b.sql"))->isSelected());
  EXPECT_EQ(window->mwEditor->Bytes(), "SELECT 'b' FROM dual;\n");
  EXPECT_TRUE(List().hasFocus());
  QTest::keyClick(&List(), Qt::Key_Space);
  EXPECT_TRUE(List().IsTicked(IndexOf("b.sql")));

  // Close, Close All, Save As by their keys.
  dialogs.Answers = {TAnswer::Yes};
  QTest::keyClick(&List(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(IndexOf("b.sql"), -1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(dialogs.Asked.last(), "save dialog");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(List().Count(), 0);
}

TEST_F(WindowResultsTest, HelpOpensInTheWindowsOwnViewerWithoutABrowser) {
  const std::filesystem::path help = std::filesystem::path(ExecutableDir()) / "help.htm";
  std::filesystem::copy_file(std::filesystem::path(VC_HELP_FILE), help, std::filesystem::copy_options::overwrite_existing);
  window->OpenInBrowser = [](const QUrl&) { return false; };
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_F1);
  std::filesystem::remove(help);
  ASSERT_NE(window->HelpViewer, nullptr);
  EXPECT_TRUE(window->HelpViewer->isVisible());
  auto* browser = window->HelpViewer->findChild<QTextBrowser*>("HelpBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->toPlainText().isEmpty());
  window->HelpViewer->close();
}

TEST_F(WindowResultsTest, ADarkPaletteGivesReadableTextAndGutter) {
  QPalette old = QApplication::palette();
  QPalette dark = old;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  dark.setColor(QPalette::Text, QColor(220, 220, 220));
  dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
  QApplication::setPalette(dark);
  {
    TSqlEditor editor;
    for (const char* dialect : {"core", "oracle"}) {
      editor.SetDialect(dialect);
      QsciLexer* lexer = editor.Lexer();
      for (int style : {TOracleSqlLexer::Default, TOracleSqlLexer::Number, TOracleSqlLexer::Keyword,
                        TOracleSqlLexer::Comment, TOracleSqlLexer::Identifier, TOracleSqlLexer::SingleQuotedString})
        EXPECT_GE(lexer->color(style).lightness() - lexer->paper(style).lightness(), 100) << dialect << " style " << style;
    }
    auto back = editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, static_cast<unsigned long>(QsciScintillaBase::STYLE_LINENUMBER));
    QColor gutter(static_cast<int>(back & 0xFF), static_cast<int>((back >> 8) & 0xFF), static_cast<int>((back >> 16) & 0xFF));
    EXPECT_LT(gutter.lightness(), 128);
  }
  QApplication::setPalette(old);
}

TEST_F(WindowResultsTest, TheFontDialogsLabelsNameTheirFields) {
  TFontDialog fontDialog(window->mwEditor->EditorFont());
  auto* label = fontDialog.findChild<QLabel*>("FamilyLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->buddy(), fontDialog.Families);
}

}  // namespace
}  // namespace vc::app::testing
