// What users of any code editor expect: the usual keys, a font dialog that offers fixed-pitch fonts
// first, printing through the print dialog and a preview.
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <filesystem>

#include "app/FindReplaceDialogs.h"
#include "app/FontDialog.h"
#include "app/GuiFixture.h"
#include "app/SqlEditor.h"
#include "app/SqlLexer.h"

namespace vc::app::testing {
namespace {

class EditorComfortTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Activate();
  }
  void Activate() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Editor().setFocus();
  }
  TSqlEditor& Editor() { return *window->mwEditor; }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&Editor(), static_cast<Qt::Key>(key), modifiers);
  }
  int Zoom() { return static_cast<int>(Editor().SendScintilla(QsciScintillaBase::SCI_GETZOOM)); }
  void SendUndoClear() {
    Editor().SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    Editor().setModified(false);
  }
  int SelectionStart() { return static_cast<int>(Editor().SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)); }
};

TEST_F(EditorComfortTest, WindowKeysReachTheCommandsAndTheEditorKeepsItsOwn) {
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  Editor().SetBytes("one two\none two\none\n");

  // Ctrl+F opens Find on the selected word; F3 and Shift+F3 go on from the match.
  Editor().SetCaret(1, 1);
  Key(Qt::Key_Right, ctrl | shift);
  Key(Qt::Key_F, ctrl);
  EXPECT_TRUE(window->FindDialog1->isVisible());
  EXPECT_EQ(window->FindDialog1->FindEdit->text(), "one ");
  window->FindDialog1->FindEdit->setText("one");
  window->FindDialog1->hide();
  Activate();
  Editor().SetCaret(1, 1);
  Key(Qt::Key_F3);
  EXPECT_EQ(SelectionStart(), 0);
  Key(Qt::Key_F3);
  EXPECT_EQ(SelectionStart(), 8);
  Key(Qt::Key_F3);
  EXPECT_EQ(SelectionStart(), 16);
  Key(Qt::Key_F3, shift);
  EXPECT_EQ(SelectionStart(), 8);
  window->FindDialog1->FindEdit->setText("three");
  Key(Qt::Key_F3);  // nothing found: a beep, and the status bar says so
  EXPECT_EQ(window->statusBar()->currentMessage(), "\"three\" not found");
  EXPECT_EQ(SelectionStart(), 8);

  Key(Qt::Key_H, ctrl);
  EXPECT_TRUE(window->ReplaceDialog1->isVisible());
  window->ReplaceDialog1->hide();
  Activate();

  // Ctrl+G asks for a line.
  dialogs.Integers = {3};
  Key(Qt::Key_G, ctrl);
  EXPECT_EQ(dialogs.Asked.last(), "number: Go to Line (1 to 4)");
  EXPECT_EQ(Editor().CaretLine(), 3);

  // Zoom with Ctrl+= (or Ctrl++), Ctrl+- and Ctrl+Alt+0; nothing is typed.
  std::string before = Editor().Bytes();
  Key(Qt::Key_Equal, ctrl);
  Key(Qt::Key_Plus, ctrl);
  EXPECT_EQ(Zoom(), 2);
  Key(Qt::Key_Minus, ctrl);
  EXPECT_EQ(Zoom(), 1);
  Key(Qt::Key_0, ctrl | Qt::AltModifier);
  EXPECT_EQ(Zoom(), 0);
  EXPECT_EQ(Editor().Bytes(), before);

  // Ctrl+0 stays "go to bookmark 0".
  Editor().SetCaret(2, 3);
  Key(Qt::Key_0, ctrl | shift);
  Editor().SetCaret(1, 1);
  Key(Qt::Key_0, ctrl);
  EXPECT_EQ(Editor().CaretLine(), 2);
  EXPECT_EQ(Editor().CaretColumn(), 3);

  // Undo and Redo through the window (the Edit menu's Redo is Ctrl+Shift+Z); Ctrl+Y deletes a line.
  Key(Qt::Key_Y, ctrl);
  EXPECT_EQ(Editor().Bytes(), "one two\none\n");
  Key(Qt::Key_Z, ctrl);
  EXPECT_EQ(Editor().Bytes(), before);
  window->EditRedoCmd->trigger();
  EXPECT_EQ(Editor().Bytes(), "one two\none\n");
  Key(Qt::Key_Z, ctrl);
  Key(Qt::Key_Z, ctrl | shift);
  EXPECT_EQ(Editor().Bytes(), "one two\none\n");
  Editor().setModified(false);

  // F5 is Check SQL.
  Key(Qt::Key_F5);
  EXPECT_EQ(List().Item(0)->Entry()->Status, fsInvalid);
}

TEST_F(EditorComfortTest, FontDialogOpensOnTheEditorsFontWithFixedPitchFirst) {
  int fixedCount = 0;
  QStringList families = TFontDialog::FamiliesFixedPitchFirst(&fixedCount);
  ASSERT_FALSE(families.isEmpty());
  for (int i = 0; i < families.size(); ++i)
    EXPECT_EQ(QFontDatabase::isFixedPitch(families[i]), i < fixedCount) << families[i].toStdString();

  QFont current = Editor().Lexer()->font(QsciLexerSQL::Default);  // what the text is shown in
  window->SelectFont();
  EXPECT_EQ(dialogs.OfferedFont.family(), current.family());
  EXPECT_EQ(dialogs.OfferedFont.pointSize(), current.pointSize());
  dialogs.FontChosen = true;
  dialogs.Font = QFont(families.first(), 14);
  window->SelectFont();
  window->SelectFont();  // opens on the font chosen before
  EXPECT_EQ(dialogs.OfferedFont.family(), families.first());
  EXPECT_EQ(dialogs.OfferedFont.pointSize(), 14);

  TFontDialog dialog(dialogs.Font);
  ASSERT_NE(dialog.Families->currentItem(), nullptr);
  EXPECT_EQ(dialog.Families->currentItem()->text(), families.first());
  EXPECT_EQ(dialog.Size->value(), 14);
  EXPECT_EQ(dialog.SelectedFont().family(), families.first());
}

TEST_F(EditorComfortTest, PrintGoesThroughThePrintDialogAndAPreview) {
  Editor().SetBytes("SELECT 1 FROM dual;\n");
  window->FilePrintCmd->trigger();  // cancelled in the dialog: nothing printed
  EXPECT_EQ(dialogs.Asked.last(), "print dialog");

  auto pdfText = [](const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  dialogs.PrintToPdf = QString::fromStdString((dir.Path() / "printed.pdf").string());
  window->FilePrintCmd->trigger();
  QString printed = pdfText(dialogs.PrintToPdf);
  EXPECT_TRUE(printed.contains("SELECT 1 FROM dual;")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("Page Number: 1 Printing Date/Time:")) << printed.toStdString();

  dialogs.PrintToPdf = QString::fromStdString((dir.Path() / "preview.pdf").string());
  window->FilePrintPreviewCmd->trigger();
  EXPECT_EQ(dialogs.PreviewPages, 1);
  EXPECT_TRUE(pdfText(dialogs.PrintToPdf).contains("Page Number: 1 Printing Date/Time:"));
}

TEST_F(EditorComfortTest, TheWindowRemembersItsStateFoldersAndRecentFiles) {
  QString a = Write("one/a.sql", "SELECT 1 FROM dual;\n"), b = Write("two/b.sql", "SELECT 2 FROM dual;\n");
  QString gone = Write("two/gone.sql", "SELECT 3 FROM dual;\n");
  std::filesystem::create_directories(dir.Path() / "three");
  QString c = QString::fromStdString((dir.Path() / "three" / "c.sql").string());
  auto folderOf = [](const QString& path) { return QFileInfo(path).absolutePath(); };

  dialogs.OpenNames = {a};
  window->FileOpen();
  EXPECT_EQ(dialogs.OpenFolder, QDir::currentPath());  // the first time: the current folder
  dialogs.OpenNames = {b, gone};
  window->FileOpen();
  EXPECT_EQ(dialogs.OpenFolder, folderOf(a));
  Select("b.sql");
  dialogs.SaveNames = {c};
  ASSERT_TRUE(window->FileSaveAs());
  EXPECT_EQ(dialogs.SaveFolder, folderOf(b));
  std::filesystem::remove(gone.toStdString());

  dialogs.FontChosen = true;
  dialogs.Font = QFont(TFontDialog::FamiliesFixedPitchFirst().first(), 13);
  window->SelectFont();
  window->mwEditor->zoomTo(3);
  window->resize(810, 520);
  window->Splitter1->setSizes({250, 560});
  QList<int> fileSplit = window->Splitter1->sizes();
  ASSERT_TRUE(window->close());

  // The next run.
  TMainForm next(&dialogs);
  next.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
  EXPECT_EQ(next.size(), QSize(810, 520));
  EXPECT_EQ(next.Splitter1->sizes(), fileSplit);
  EXPECT_EQ(next.mwEditor->EditorFont().family(), dialogs.Font.family());
  EXPECT_EQ(next.mwEditor->EditorFont().pointSize(), 13);
  EXPECT_EQ(next.mwEditor->SendScintilla(QsciScintillaBase::SCI_GETZOOM), 3);
  dialogs.OpenNames = {};
  next.FileOpen();
  EXPECT_EQ(dialogs.OpenFolder, folderOf(c));

  // Recent Files: newest first, the missing file left out; choosing one opens and shows it.
  emit next.RecentFilesMenu->aboutToShow();
  QStringList entries;
  for (QAction* action : next.RecentFilesMenu->actions()) entries << action->text();
  EXPECT_EQ(entries.join("|").toStdString(), ("&1 " + c + "|&2 " + b + "|&3 " + a).toStdString());
  next.RecentFilesMenu->actions().at(2)->trigger();
  ASSERT_EQ(next.lvsqlfile->Count(), 2);
  EXPECT_TRUE(next.lvsqlfile->Item(1)->isSelected());
  EXPECT_EQ(next.mwEditor->Bytes(), "SELECT 1 FROM dual;\n");

  for (int i = 0; i < 12; ++i) next.Settings.AddRecentFile(QString("/f%1.sql").arg(i));
  EXPECT_EQ(next.Settings.RecentFiles.size(), TAppSettings::kRecentFileCount);
  EXPECT_EQ(next.Settings.RecentFiles.first(), "/f11.sql");
}

}  // namespace
}  // namespace vc::app::testing

namespace vc::app::testing {
namespace {

TEST_F(EditorComfortTest, FormatReplacesAnErrorFreeTextAsOneUndoableStep) {
  struct Case {
    const char* name;
    std::string before, after;
  };
  const Case cases[] = {
      {"LF", "select a,b from t where x=1;\n", "select a,\n       b\nfrom t\nwhere x = 1;\n"},
      {"CR LF", "select a,b from t where x=1;\r\n", "select a,\r\n       b\r\nfrom t\r\nwhere x = 1;\r\n"},
      {"byte order mark", "\xEF\xBB\xBFselect a from t;\n", "\xEF\xBB\xBFselect a\nfrom t;\n"},
  };
  for (const Case& c : cases) {
    Editor().SetBytes(c.before);
    SendUndoClear();
    Key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Editor().Bytes(), c.after) << c.name;
    EXPECT_TRUE(Editor().isModified()) << c.name;
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor().Bytes(), c.before) << c.name;
  }

  // A text with errors stays as it is.
  Editor().SetBytes("select from t;\nselect 1 from;\n");
  window->EditFormatCmd->trigger();
  EXPECT_EQ(dialogs.Asked.last(), "message: The text has 2 syntax errors and was not formatted.");
  EXPECT_EQ(Editor().Bytes(), "select from t;\nselect 1 from;\n");
  Editor().setModified(false);
}

}  // namespace
}  // namespace vc::app::testing
