#include <QDesktopServices>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSettings>
#include <QUrl>
#include <filesystem>

#include "app/AboutBox.h"
#include "app/ErrorListView.h"
#include "app/FindReplaceDialogs.h"
#include "app/GuiFixture.h"
#include "app/SqlEditor.h"
#include "process/ExecutablePath.h"

namespace vc::app::testing {
namespace {

const char* kValid = "SELECT 1 FROM dual;\n";
const char* kInvalid = "SELECT FROM dual;\n";

TEST_F(GuiTest, OpenStopsAtAMissingPath) {
  QString a = Write("a.sql", kValid), c = Write("c.sql", kValid);
  QString missing = QString::fromStdString((dir.Path() / "missing.sql").string());
  dialogs.OpenNames = {a, missing, c};
  window->FileOpen();
  ASSERT_EQ(List().Count(), 2);
  EXPECT_EQ(dialogs.Asked.last(), "message: " + missing + " not found!");
  EXPECT_EQ(IndexOf("c.sql"), -1);
  EXPECT_TRUE(List().Item(1)->isSelected());  // the selection did not move to the first item

  dialogs.OpenNames = {c};
  window->FileOpen();
  EXPECT_TRUE(List().Item(IndexOf("c.sql"))->isSelected());  // all added: the first one opened is selected
}

TEST_F(GuiTest, SaveAsRenamesTheCurrentEntryAndAsksBeforeOverwriting) {
  QString a = Write("a.sql", kValid);
  QString existing = Write("existing.sql", "old");
  window->OpenFiles({a});
  Select("a.sql");
  window->mwEditor->SetBytes("SELECT 2 FROM dual;\n");
  window->mwEditor->setModified(true);

  dialogs.SaveNames = {existing};
  dialogs.Answers = {TAnswer::No};
  EXPECT_FALSE(window->FileSaveAs());
  EXPECT_EQ(vc::testing::ReadFile(existing.toStdString()), "old");
  EXPECT_TRUE(dialogs.Asked.contains("yesnocancel: OK to overwrite " + existing));

  QString renamed = QString::fromStdString((dir.Path() / "renamed.sql").string());
  dialogs.SaveNames = {renamed};
  EXPECT_TRUE(window->FileSaveAs());
  EXPECT_EQ(vc::testing::ReadFile(renamed.toStdString()), "SELECT 2 FROM dual;\n");
  EXPECT_EQ(IndexOf("a.sql"), -1);
  EXPECT_EQ(Entry("renamed.sql").FullPath, renamed.toStdString());
  EXPECT_EQ(window->windowTitle(), "renamed.sql - Vantorel Checker for Oracle");
  EXPECT_EQ(window->StatusPanels[1]->text(), "");
}

TEST_F(GuiTest, SaveCheckOfAnUntitledDocument) {
  QString a = Write("a.sql", kValid);
  window->OpenFiles({a});
  Select("Untitled");
  window->mwEditor->SetBytes("typed text");
  window->mwEditor->setModified(true);
  EXPECT_EQ(window->StatusPanels[1]->text(), "Modified");

  dialogs.Answers = {TAnswer::No, TAnswer::No};
  Select("a.sql");
  EXPECT_EQ(dialogs.Asked.count("yesnocancel: Save changes to Untitled?"), 2);  // once per handler call
  EXPECT_EQ(window->mwEditor->Bytes(), "typed text");

  dialogs.Asked.clear();
  dialogs.Answers = {TAnswer::Yes};
  QString saved = QString::fromStdString((dir.Path() / "saved.sql").string());
  dialogs.SaveNames = {saved};
  window->AcParseSqlExecute();
  EXPECT_TRUE(dialogs.Asked.contains("save dialog"));
  EXPECT_EQ(vc::testing::ReadFile(saved.toStdString()), "typed text");
}

TEST_F(GuiTest, TickCommandsFollowTheStatus) {
  QString v = Write("v.sql", kValid), i = Write("i.sql", kInvalid), n = Write("n.sql", kValid);
  window->OpenFiles({v, i, n});
  Select("Untitled");
  List().SetTicked(IndexOf("v.sql"), true);
  List().SetTicked(IndexOf("i.sql"), true);
  window->AcParseSqlExecute();
  auto ticks = [this] {
    QString s;
    for (int k = 0; k < List().Count(); ++k) s += List().IsTicked(k) ? "x" : "-";
    return s;
  };
  // Order: Untitled (checked as selected: invalid), v, i, n (never checked).
  window->AcSelectallvalid->trigger();
  EXPECT_EQ(ticks(), "-x--");
  window->Acselectallinvalid->trigger();
  EXPECT_EQ(ticks(), "x-x-");
  window->AcSelectall->trigger();
  EXPECT_EQ(ticks(), "xxxx");
  window->Acdeselectall->trigger();
  EXPECT_EQ(ticks(), "----");
}

TEST_F(GuiTest, CloseAndCloseAll) {
  QString a = Write("a.sql", kValid), b = Write("b.sql", kValid);
  window->OpenFiles({a, b});
  window->AcDeleteAllSqlExecute();
  EXPECT_EQ(dialogs.Asked.last(), "message: Please select a SQL file!");

  List().SetTicked(IndexOf("a.sql"), true);
  dialogs.Answers = {TAnswer::No};
  window->AcDeleteAllSqlExecute();
  EXPECT_EQ(dialogs.Asked.last(), "yesno: Close all selected SQL files?");
  EXPECT_EQ(List().Count(), 3);
  EXPECT_EQ(window->mwEditor->Bytes(), kValid);  // "No" leaves the shown file as it was
  EXPECT_FALSE(window->mwEditor->isReadOnly());

  dialogs.Answers = {TAnswer::Yes};
  window->AcDeleteAllSqlExecute();
  EXPECT_EQ(List().Count(), 2);
  EXPECT_EQ(IndexOf("a.sql"), -1);

  window->AcFileCloseAllExecute();
  EXPECT_EQ(List().Count(), 0);
  window->AcFileCloseAllExecute();  // on an empty list: only the pane is cleared
  EXPECT_EQ(window->lvsqlerror->topLevelItemCount(), 0);
  window->AcParseSqlExecute();  // nothing to check
}

TEST_F(GuiTest, UnsavedEditsAreNotLostByNewCloseOrDrop) {
  window->mwEditor->SetBytes("draft");
  window->mwEditor->setModified(true);
  dialogs.Answers = {TAnswer::Cancel};
  window->FileNewCmd->trigger();
  EXPECT_EQ(List().Count(), 1);  // declined: no new document
  EXPECT_EQ(window->mwEditor->Bytes(), "draft");

  dialogs.Answers = {TAnswer::Cancel};
  window->AcFileCloseAllExecute();
  EXPECT_EQ(List().Count(), 1);

  QString dropped = Write("dropped.sql", kValid);
  dialogs.Answers = {TAnswer::Cancel};
  window->DropFiles({dropped});
  EXPECT_EQ(IndexOf("dropped.sql"), -1);
  EXPECT_EQ(dialogs.Asked.count("yesnocancel: Save changes to Untitled?"), 3);

  window->mwEditor->setModified(false);
  window->DropFiles({dropped});
  EXPECT_GE(IndexOf("dropped.sql"), 0);
}

TEST_F(GuiTest, ClosingTheWindowAsksAboutAnUntitledDocument) {
  window->mwEditor->SetBytes("draft");
  window->mwEditor->setModified(true);
  dialogs.Answers = {TAnswer::Cancel};
  EXPECT_FALSE(window->close());
  dialogs.Answers = {TAnswer::Yes};  // then the Save As dialog is cancelled: stay open
  EXPECT_FALSE(window->close());
  dialogs.Answers = {TAnswer::No};
  EXPECT_TRUE(window->close());
}

TEST_F(GuiTest, SettingsAreWrittenAtExitAndAFailureIsReported) {
  window->mwEditor->setModified(false);
  ASSERT_TRUE(window->close());
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, "divevudoda", "Vantorel Checker for Oracle");
  EXPECT_EQ(store.value("version").toString(), "1.0.0");
  EXPECT_EQ(store.value("program name").toString(), "Vantorel Checker for Oracle");
  EXPECT_EQ(store.value("tmpdir").toString(), window->Settings.TempFolder);
  EXPECT_FALSE(window->Settings.TempFolder.isEmpty());

  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, "/dev/null/no-settings-here");
  dialogs.Asked.clear();
  window->show();
  EXPECT_TRUE(window->close());  // the window still closes
  EXPECT_TRUE(dialogs.Asked.contains(
      "error: Save to Registry error, check if you have enough privilege to write to registry"));
}

TEST_F(GuiTest, FindAndReplace) {
  window->mwEditor->SetBytes("one two one two one");
  window->mwEditor->SetCaret(1, 5);
  window->FindDialog1->FindEdit->setText("one");
  window->FindDialog1->DownBox->setChecked(true);
  window->FindDialog1Find(window->FindDialog1);
  EXPECT_EQ(window->mwEditor->selectedText(), "one");
  EXPECT_EQ(window->mwEditor->CaretColumn(), 12);  // the second "one", selected forwards

  window->mwEditor->SetCaret(1, 19);
  window->FindDialog1->DownBox->setChecked(false);
  window->FindDialog1Find(window->FindDialog1);
  EXPECT_EQ(window->mwEditor->selectedText(), "one");
  int l1, i1, l2, i2;
  window->mwEditor->getSelection(&l1, &i1, &l2, &i2);
  EXPECT_EQ(i1, 8);  // searching backwards from the caret finds the middle one

  window->mwEditor->SetCaret(1, 5);
  window->ReplaceDialog1->FindEdit->setText("one");
  window->ReplaceDialog1->ReplaceEdit->setText("1");
  QMetaObject::invokeMethod(window->ReplaceDialog1, [this] {
    // "Replace All" goes from the caret to the end only.
    for (auto* b : window->ReplaceDialog1->findChildren<QPushButton*>())
      if (b->text() == "Replace &All") b->click();
  });
  QCoreApplication::processEvents();
  EXPECT_EQ(window->mwEditor->Bytes(), "one two 1 two 1");
}

TEST_F(GuiTest, PrintedPagesCarryTheFooter) {
  window->mwEditor->SetBytes("SELECT 1 FROM dual;\n");
  QString pdf = QString::fromStdString((dir.Path() / "out.pdf").string());
  ASSERT_TRUE(window->FilePrint(pdf));
  QProcess p;
  p.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains("SELECT 1 FROM dual;")) << text.toStdString();
  EXPECT_TRUE(text.contains("Page Number: 1 Printing Date/Time:")) << text.toStdString();
}

TEST_F(GuiTest, EveryPagesFooterIsInTheTextsPlainFont) {
  // Pages that end inside a comment: the footer of the next page is not in the comment's style.
  std::string text;
  for (int i = 0; i < 200; ++i) text += "-- a remark about the next statement\nSELECT " + std::to_string(i) + " FROM dual;\n";
  window->mwEditor->SetBytes(text);
  QString pdf = QString::fromStdString((dir.Path() / "out.pdf").string());
  ASSERT_TRUE(window->FilePrint(pdf));
  QProcess p;
  p.start("pdftotext", {"-bbox", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  // The height of each page's footer word "Number:" (the words are alike; only the style differs).
  QStringList heights;
  static const QRegularExpression word("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\" xMax=\"[^\"]+\" yMax=\"([^\"]+)\">Number:</word>");
  for (auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
    QRegularExpressionMatch m = it.next();
    heights << QString::number(m.captured(2).toDouble() - m.captured(1).toDouble(), 'f', 1);
  }
  ASSERT_GE(heights.size(), 3);
  EXPECT_EQ(heights.count(heights[0]), heights.size()) << heights.join(" ").toStdString();
}

class TUrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> Urls;
 public slots:
  void Open(const QUrl& url) { Urls << url; }
};

TEST_F(GuiTest, HelpAndAbout) {
  QString help = QString::fromStdString((std::filesystem::path(ExecutableDir()) / "help.htm").string());
  std::filesystem::remove(help.toStdString());
  window->Index1Click();
  EXPECT_EQ(dialogs.Asked.last(), "error: " + help + " not found");

  // An installed tree keeps the page in its data folder.
  {
    std::filesystem::path installed =
        (std::filesystem::path(ExecutableDir()) / VC_HELP_FROM_PROGRAM / "help.htm").lexically_normal();
    std::filesystem::create_directories(installed.parent_path());
    std::filesystem::copy_file(std::filesystem::path(VC_HELP_FILE), installed,
                               std::filesystem::copy_options::overwrite_existing);
    TUrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    window->Index1Click();
    QDesktopServices::unsetUrlHandler("file");
    std::error_code ec;
    std::filesystem::remove(installed, ec);
    std::filesystem::remove(installed.parent_path(), ec);
    std::filesystem::remove(installed.parent_path().parent_path(), ec);  // only when empty
    ASSERT_EQ(catcher.Urls.size(), 1);
    EXPECT_EQ(catcher.Urls[0].toLocalFile().toStdString(), installed.string());
  }

  std::filesystem::copy_file(std::filesystem::path(VC_HELP_FILE), help.toStdString());
  TUrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "Open");
  window->Index1Click();
  QDesktopServices::unsetUrlHandler("file");
  std::filesystem::remove(help.toStdString());
  ASSERT_EQ(catcher.Urls.size(), 1);
  EXPECT_EQ(catcher.Urls[0].toLocalFile(), help);

  window->HelpAbout();
  EXPECT_EQ(window->FrmAbout->windowTitle(), "Vantorel Checker for Oracle");
  EXPECT_EQ(window->FrmAbout->lbversion->text(), "Version1.2.0(Build 038)");
}

TEST_F(GuiTest, ShortcutsRunTheWindowsCommands) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->mwEditor->setFocus();
  QTest::keyClick(window->mwEditor, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(List().Count(), 2);  // Ctrl+N is New, not the editor's insert-line
  QTest::keyClicks(window->mwEditor, "ab");
  QTest::keyClick(window->mwEditor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window->mwEditor, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(window->mwEditor, Qt::Key_End);
  QTest::keyClick(window->mwEditor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window->mwEditor->Bytes(), "abab");
  QTest::keyClick(window->mwEditor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->mwEditor->Bytes(), "ab");
  QTest::keyClick(window->mwEditor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window->mwEditor->Bytes(), "abab");
  // Bookmarks: set 3 at the start of line 1, move away, go back.
  window->mwEditor->SetCaret(1, 2);
  QTest::keyClick(window->mwEditor, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
  window->mwEditor->SetCaret(1, 4);
  QTest::keyClick(window->mwEditor, Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(window->mwEditor->CaretColumn(), 2);
  QTest::keyClick(window->mwEditor, Qt::Key_Y, Qt::ControlModifier);  // delete line
  EXPECT_EQ(window->mwEditor->Bytes(), "");
  window->mwEditor->setModified(false);
}

}  // namespace
}  // namespace vc::app::testing


namespace vc::app::testing {
namespace {

struct KeyCase {
  const char* before;
  int line, column;  // caret before the key
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* after;
};

TEST_F(GuiTest, EditorKeystrokes) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const KeyCase cases[] = {
      {"select a from t", 1, 8, Qt::Key_T, Qt::ControlModifier, "select from t"},               // delete word
      {"select a from t", 1, 8, Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier, "select "},  // delete to end
      {"one\ntwo\n", 2, 1, Qt::Key_Y, Qt::ControlModifier, "one\n"},                            // delete line
      {"ab", 1, 3, Qt::Key_Backspace, Qt::ControlModifier, ""},                                 // delete last word
      {"ab", 1, 2, Qt::Key_Delete, Qt::NoModifier, "a"},                                        // delete char
      {"ab", 1, 2, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, "\tab"},                 // block indent
      {"\tab", 1, 2, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier, "ab"},                 // block unindent
      {"ab", 1, 2, Qt::Key_M, Qt::ControlModifier, "a\nb"},                                     // line break
  };
  for (const auto& c : cases) {
    window->mwEditor->SetBytes(c.before);
    window->mwEditor->SetCaret(c.line, c.column);
    window->mwEditor->setFocus();
    QTest::keyClick(window->mwEditor, c.key, c.modifiers);
    EXPECT_EQ(window->mwEditor->Bytes(), c.after) << c.before << " key " << c.key;
  }

  // Insert switches to overtype.
  window->mwEditor->SetBytes("abc");
  window->mwEditor->SetCaret(1, 1);
  QTest::keyClick(window->mwEditor, Qt::Key_Insert);
  QTest::keyClicks(window->mwEditor, "X");
  EXPECT_EQ(window->mwEditor->Bytes(), "Xbc");
  QTest::keyClick(window->mwEditor, Qt::Key_Insert);

  // Selection modes: column, line, back to normal.
  QTest::keyClick(window->mwEditor, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window->mwEditor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONMODE), QsciScintillaBase::SC_SEL_RECTANGLE);
  QTest::keyClick(window->mwEditor, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window->mwEditor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONMODE), QsciScintillaBase::SC_SEL_LINES);
  QTest::keyClick(window->mwEditor, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window->mwEditor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONMODE), QsciScintillaBase::SC_SEL_STREAM);

  // Ctrl+Home and Ctrl+End, with Shift selecting.
  window->mwEditor->SetBytes("one\ntwo\nthree");
  window->mwEditor->SetCaret(2, 2);
  QTest::keyClick(window->mwEditor, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(window->mwEditor->CaretLine(), 3);
  QTest::keyClick(window->mwEditor, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window->mwEditor->selectedText(), "one\ntwo\nthree");
  window->mwEditor->setModified(false);
}

}  // namespace
}  // namespace vc::app::testing

namespace vc::app::testing {
namespace {

TEST_F(GuiTest, WindowShortcutsOpenSavePrintCutAndExit) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->mwEditor->setFocus();
  dialogs.OpenNames = {Write("o.sql", "select 1 from dual")};
  QTest::keyClick(window->mwEditor, Qt::Key_O, Qt::ControlModifier);
  EXPECT_GE(IndexOf("o.sql"), 0);

  Select("Untitled");
  window->mwEditor->setFocus();
  QTest::keyClick(window->mwEditor, Qt::Key_S, Qt::ControlModifier);  // Untitled: Save As
  EXPECT_TRUE(dialogs.Asked.contains("save dialog"));

  QSignalSpy printed(window->FilePrintCmd, &QAction::triggered);
  QTest::keyClick(window->mwEditor, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(printed.count(), 1);

  window->mwEditor->SetBytes("abc");
  window->mwEditor->SetCaret(1, 1);
  QTest::keyClick(window->mwEditor, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(window->mwEditor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(window->mwEditor->Bytes(), "");
  window->mwEditor->setModified(false);

  QTest::keyClick(window->mwEditor, Qt::Key_X, Qt::AltModifier);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace vc::app::testing

#include "CommandsTest.moc"
