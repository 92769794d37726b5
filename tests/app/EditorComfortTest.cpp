// What users of any code editor expect: the usual keys, a font dialog that offers fixed-pitch fonts
// first, printing through the print dialog and a preview.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSpinBox>
#include <QStatusBar>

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

}  // namespace
}  // namespace vc::app::testing
