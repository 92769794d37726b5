// The editor's text and the files on disk: no command, failure or other program makes either one
// lose text.
#include <QClipboard>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "app/ErrorListView.h"
#include "app/GuiFixture.h"

namespace vc::app::testing {
namespace {

const std::string kA = "SELECT 'a' FROM dual;\n";
const std::string kB = "SELECT 'b' FROM dual;\n";

void Append(const QString& path, const std::string& bytes) {
  std::ofstream(path.toStdString(), std::ios::binary | std::ios::app) << bytes;
}

// Key presses that carry the characters (QTest's own clicks carry Latin-1 only).
void Type(TMainForm& window, const QString& text) {
  window.mwEditor->setFocus();
  for (QChar c : text) {
    int key = c == '\n' ? Qt::Key_Return : c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : 0;
    QString carried = c == '\n' ? QString("\r") : QString(c);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, carried);
    QApplication::sendEvent(window.mwEditor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, carried);
    QApplication::sendEvent(window.mwEditor, &release);
  }
}

TEST_F(GuiTest, AfterCloseTheEditorShowsTheSelectedFileOrNothingThatCanBeSaved) {
  QString a = Write("a.sql", kA), b = Write("b.sql", kB);
  window->OpenFiles({a, b});
  Select("b.sql");
  List().SetTicked(IndexOf("b.sql"), true);

  dialogs.Answers = {TAnswer::No};  // "Close all selected SQL files?"
  window->AcDeleteAllSqlExecute();
  EXPECT_EQ(window->mwEditor->Bytes(), kB);
  EXPECT_FALSE(window->mwEditor->isReadOnly());

  dialogs.Answers = {TAnswer::Yes};
  window->AcDeleteAllSqlExecute();
  ASSERT_EQ(IndexOf("b.sql"), -1);
  TSqlFileItem* selected = List().Selected();
  ASSERT_NE(selected, nullptr);
  // Whatever is selected now is what the editor holds, and Save writes that text to that file.
  Select("a.sql");
  EXPECT_EQ(window->mwEditor->Bytes(), kA);
  EXPECT_TRUE(window->FileSave());
  EXPECT_EQ(vc::testing::ReadFile(a.toStdString()), kA);
  EXPECT_EQ(vc::testing::ReadFile(b.toStdString()), kB);

  window->AcFileCloseAllExecute();
  EXPECT_FALSE(window->FileSave());
  EXPECT_FALSE(window->FileSaveAs());
  EXPECT_EQ(vc::testing::ReadFile(a.toStdString()), kA);
}

TEST_F(GuiTest, ClosingTheShownFileShowsTheNextOne) {
  QString a = Write("a.sql", kA), b = Write("b.sql", kB);
  window->OpenFiles({a, b});
  Select("a.sql");
  List().SetTicked(IndexOf("a.sql"), true);
  dialogs.Answers = {TAnswer::Yes};
  window->AcDeleteAllSqlExecute();
  TSqlFileItem* selected = List().Selected();
  ASSERT_NE(selected, nullptr);
  std::string path = selected->Entry()->FullPath;
  EXPECT_EQ(window->CurrentFileName.toStdString(), path);
  EXPECT_EQ(window->mwEditor->Bytes(), path == b.toStdString() ? kB : std::string());
  EXPECT_FALSE(window->mwEditor->isReadOnly());
}

TEST_F(GuiTest, SavingOverAFileChangedOnDiskAsks) {
  QString f = Write("f.sql", kA);
  window->OpenFiles({f});
  Type(*window, "-- mine\n");
  const std::string mine = "-- mine\n" + kA;
  ASSERT_EQ(window->mwEditor->Bytes(), mine);
  Append(f, "-- EXTERNAL\n");
  const std::string theirs = kA + "-- EXTERNAL\n";

  // The save check of Check SQL asks too; closing the question cancels the check.
  window->AcParseSqlExecute();
  ASSERT_FALSE(dialogs.Asked.isEmpty());
  EXPECT_TRUE(dialogs.Asked.last().startsWith("choose: " + f + " was changed by another program"));
  EXPECT_EQ(vc::testing::ReadFile(f.toStdString()), theirs);
  EXPECT_EQ(Entry("f.sql").Status, fsNotChecked);
  EXPECT_EQ(window->mwEditor->Bytes(), mine);

  dialogs.Choices = {1};  // reload: the file's text, and Undo brings the edit back
  EXPECT_TRUE(window->FileSave());
  EXPECT_EQ(window->mwEditor->Bytes(), theirs);
  EXPECT_FALSE(window->mwEditor->isModified());
  EXPECT_EQ(vc::testing::ReadFile(f.toStdString()), theirs);
  window->EditUndo();
  EXPECT_EQ(window->mwEditor->Bytes(), mine);

  Append(f, "-- AGAIN\n");
  dialogs.Choices = {0};  // overwrite
  EXPECT_TRUE(window->FileSave());
  EXPECT_EQ(vc::testing::ReadFile(f.toStdString()), mine);

  // Once saved here, the next save does not ask.
  int asked = static_cast<int>(dialogs.Asked.size());
  Type(*window, "x");
  EXPECT_TRUE(window->FileSave());
  EXPECT_EQ(dialogs.Asked.size(), asked);
}

TEST_F(GuiTest, TwoWindowsOnOneFileDoNotWipeEachOthersSaves) {
  QString f = Write("f.sql", kA);
  window->OpenFiles({f});
  TMainForm second(&dialogs);
  second.show();
  second.OpenFiles({f});
  Type(*window, "-- first\n");
  Type(second, "-- second\n");
  EXPECT_TRUE(window->FileSave());
  EXPECT_FALSE(second.FileSave());  // closed without an answer: nothing written
  EXPECT_EQ(vc::testing::ReadFile(f.toStdString()), "-- first\n" + kA);
  second.mwEditor->setModified(false);
}

TEST_F(GuiTest, AnUnmodifiedFileChangedOnDiskIsReloadedKeepingUndo) {
  QString f = Write("f.sql", kA);
  window->OpenFiles({f});
  ASSERT_TRUE(window->Watcher->files().contains(f));
  Append(f, "-- EXTERNAL\n");
  QTRY_COMPARE_WITH_TIMEOUT(window->mwEditor->Bytes(), kA + "-- EXTERNAL\n", 5000);
  EXPECT_FALSE(window->mwEditor->isModified());
  window->EditUndo();
  EXPECT_EQ(window->mwEditor->Bytes(), kA);

  // A program that saves by renaming a new file over the old one is followed too.
  window->EditRedo();
  QString replacement = Write("f.sql.new", kB);
  std::filesystem::rename(replacement.toStdString(), f.toStdString());
  QTRY_COMPARE_WITH_TIMEOUT(window->mwEditor->Bytes(), kB, 5000);
  Append(f, "-- THIRD\n");
  QTRY_COMPARE_WITH_TIMEOUT(window->mwEditor->Bytes(), kB + "-- THIRD\n", 5000);
}

// Writes beyond a size fail from now until the end of the scope, as on a nearly full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  void (*old_signal_)(int) = nullptr;
};

TEST_F(GuiTest, AFailedSaveLeavesTheOldFileWholeAndSaysWhy) {
  std::string old;
  for (int i = 0; i < 100; ++i) old += "SELECT " + std::to_string(i) + " FROM dual;\n";
  QString f = Write("f.sql", old);
  window->OpenFiles({f});
  window->mwEditor->SetBytes(std::string(64 * 1024, '-') + "\n" + old);
  bool saved;
  {
    FileSizeLimit limit(16 * 1024);
    saved = window->FileSave();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(vc::testing::ReadFile(f.toStdString()), old);
  ASSERT_FALSE(dialogs.Asked.isEmpty());
  EXPECT_TRUE(dialogs.Asked.last().startsWith("error: " + f + " was not saved: ")) << dialogs.Asked.last().toStdString();
  EXPECT_FALSE(dialogs.Asked.last().contains("Unknown error"));
  EXPECT_TRUE(window->mwEditor->isModified());
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);

  EXPECT_TRUE(window->FileSave());  // room again: the save goes through
  EXPECT_EQ(vc::testing::ReadFile(f.toStdString()), window->mwEditor->Bytes());
}

TEST_F(GuiTest, SavesKeepTheFilesPermissions) {
  QString f = Write("f.sql", kA);
  namespace fs = std::filesystem;
  fs::permissions(f.toStdString(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  window->OpenFiles({f});
  Type(*window, "x");
  ASSERT_TRUE(window->FileSave());
  EXPECT_EQ(fs::status(f.toStdString()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(GuiTest, AFileRemovedOnDiskKeepsTheEditorsTextAndSaveWritesItAgain) {
  QString f = Write("f.sql", kA);
  window->OpenFiles({f});
  std::filesystem::remove(f.toStdString());
  QTest::qWait(50);
  window->AcParseSqlExecute();
  EXPECT_EQ(window->mwEditor->Bytes(), kA);
  EXPECT_EQ(Entry("f.sql").Status, fsInvalid);  // the check reports it missing
  ASSERT_EQ(window->lvsqlerror->topLevelItemCount(), 1);
  EXPECT_EQ(window->lvsqlerror->topLevelItem(0)->text(0), "0,0");
  EXPECT_TRUE(window->FileSave());
  EXPECT_EQ(vc::testing::ReadFile(f.toStdString()), kA);
}

TEST_F(GuiTest, NewFilesAreUtf8AfterALatin1FileWasShown) {
  QString latin1 = Write("latin1.sql", "SELECT '\xE9' FROM dual;\n");
  window->OpenFiles({latin1});
  window->FileNewCmd->trigger();
  Type(*window, QString::fromUtf8("SELECT 'Ж' FROM dual;"));
  EXPECT_EQ(window->mwEditor->Bytes(), "SELECT '\xD0\x96' FROM dual;");
}

TEST_F(GuiTest, ACharacterALatin1FileCannotHoldIsAskedAboutAndNeverBecomesAQuestionMark) {
  QString f = Write("latin1.sql", "SELECT '\xE9' FROM dual;\n");
  window->OpenFiles({f});
  window->mwEditor->SetCaret(1, 11);  // after the quote that ends the literal

  // Declined: the character stays out, the text and the file as they were.
  Type(*window, QString::fromUtf8("Ж"));
  ASSERT_FALSE(dialogs.Asked.isEmpty());
  EXPECT_TRUE(dialogs.Asked.last().startsWith("choose: latin1.sql is a Latin-1")) << dialogs.Asked.last().toStdString();
  EXPECT_EQ(window->mwEditor->Bytes(), "SELECT '\xE9' FROM dual;\n");

  // Accepted: the text becomes UTF-8, é and Ж alike, and is saved so.
  dialogs.Choices = {0};
  Type(*window, QString::fromUtf8("Ж"));
  EXPECT_EQ(window->mwEditor->Bytes(), "SELECT '\xC3\xA9'\xD0\x96 FROM dual;\n");
  EXPECT_TRUE(window->FileSave());
  std::string saved = vc::testing::ReadFile(f.toStdString());
  EXPECT_EQ(saved, "SELECT '\xC3\xA9'\xD0\x96 FROM dual;\n");
  EXPECT_EQ(saved.find('?'), std::string::npos);
}

TEST_F(GuiTest, PastingCharactersALatin1FileCannotHoldAsksToo) {
  QString f = Write("latin1.sql", "-- \xE9\n");
  window->OpenFiles({f});
  QApplication::clipboard()->setText(QString::fromUtf8("Ж"));
  window->mwEditor->SetCaret(2, 1);
  window->EditPaste();
  EXPECT_EQ(window->mwEditor->Bytes(), "-- \xE9\n");
  dialogs.Choices = {0};
  window->EditPaste();
  EXPECT_EQ(window->mwEditor->Bytes(), "-- \xC3\xA9\n\xD0\x96");
}

std::string Wide(const std::string& ascii, bool bigEndian, int width) {
  std::string bytes;
  auto put = [&](uint32_t c) {
    for (int i = 0; i < width; ++i) {
      int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
      bytes += static_cast<char>((c >> shift) & 0xFF);
    }
  };
  put(0xFEFF);
  for (char c : ascii) put(static_cast<unsigned char>(c));
  return bytes;
}

TEST_F(GuiTest, WideTextsWithAByteOrderMarkAreCheckedAsTheirText) {
  struct Case {
    const char* Name;
    bool BigEndian;
    int Width;
  };
  const Case cases[] = {{"u16le.sql", false, 2}, {"u16be.sql", true, 2}, {"u32le.sql", false, 4}, {"u32be.sql", true, 4}};
  for (const Case& c : cases) {
    Write(std::string("valid-") + c.Name, Wide("SELECT 1 FROM dual;\r\n", c.BigEndian, c.Width));
    Write(std::string("invalid-") + c.Name, Wide("SELECT FROM dual;\r\n", c.BigEndian, c.Width));
  }
  window->OpenCommandLine({QString::fromStdString(dir.Path().string())});
  for (int i = 0; i < List().Count(); ++i) List().SetTicked(i, true);
  window->AcParseSqlExecute();
  for (const Case& c : cases) {
    EXPECT_EQ(Entry(QString("valid-") + c.Name).Status, fsValid) << c.Name;
    EXPECT_EQ(Entry(QString("invalid-") + c.Name).Status, fsInvalid) << c.Name;
    ASSERT_FALSE(Entry(QString("invalid-") + c.Name).Errors.empty());
    EXPECT_EQ(Entry(QString("invalid-") + c.Name).Errors[0].Line, 1) << c.Name;
  }
}

}  // namespace
}  // namespace vc::app::testing

namespace vc::app::testing {
namespace {

// A tester's session, every command by its key: nothing the user typed and nothing another
// program wrote is lost on the way.
TEST_F(GuiTest, ATestersWalkThroughByTheKeysLosesNothing) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto key = [this](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The check's progress window takes the activation with it when it closes (a desktop's window
    // manager would hand it back).
    if (!window->isActiveWindow()) {
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window.get(), k, modifiers);
  };
  auto read = [](const QString& path) { return vc::testing::ReadFile(path.toStdString()); };
  const std::string latin1 = "SELECT '\xE9' FROM dual;\n";
  QString a = Write("a.sql", kA), b = Write("b.sql", kB), l = Write("latin1.sql", latin1);
  window->OpenFiles({a, b, l});

  // Close (Ctrl+W) the shown file, then Ctrl+S: the editor shows the file now selected, and the
  // save writes that file's own text.
  Select("b.sql");
  window->mwEditor->setFocus();
  List().SetTicked(IndexOf("b.sql"), true);
  dialogs.Answers = {TAnswer::No};
  key(Qt::Key_W, Qt::ControlModifier);
  key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(read(b), kB);
  dialogs.Answers = {TAnswer::Yes};
  key(Qt::Key_W, Qt::ControlModifier);
  ASSERT_EQ(IndexOf("b.sql"), -1);
  ASSERT_NE(List().Selected(), nullptr);
  const std::string shownPath = List().Selected()->Entry()->FullPath;
  const std::string shownText = read(QString::fromStdString(shownPath));
  EXPECT_EQ(window->mwEditor->Bytes(), shownText);
  key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(read(QString::fromStdString(shownPath)), shownText);
  EXPECT_EQ(read(a), kA);
  EXPECT_EQ(read(b), kB);
  EXPECT_EQ(read(l), latin1);

  // F5 after another program changed the edited file: the question comes first; closed, nothing is
  // written; Reload shows their text and Ctrl+Z brings the edit back.
  Select("a.sql");
  List().SetTicked(IndexOf("a.sql"), true);
  Type(*window, "-- mine\n");
  const std::string mine = "-- mine\n" + kA, theirs = kA + "-- EXTERNAL\n";
  Append(a, "-- EXTERNAL\n");
  key(Qt::Key_F5);
  ASSERT_FALSE(dialogs.Asked.isEmpty());
  EXPECT_TRUE(dialogs.Asked.last().contains("was changed by another program")) << dialogs.Asked.last().toStdString();
  EXPECT_EQ(read(a), theirs);
  EXPECT_EQ(window->mwEditor->Bytes(), mine);
  dialogs.Choices = {1};
  key(Qt::Key_F5);
  EXPECT_EQ(window->mwEditor->Bytes(), theirs);
  window->mwEditor->setFocus();
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->mwEditor->Bytes(), mine);
  EXPECT_EQ(read(a), theirs);

  // Ctrl+S on a nearly full disk: the old file stays whole, the editor keeps the text, and the
  // save goes through once there is room.
  const std::string big = std::string(64 * 1024, '-') + "\n" + mine;
  window->mwEditor->SetBytes(big);
  {
    FileSizeLimit limit(16 * 1024);
    key(Qt::Key_S, Qt::ControlModifier);
  }
  ASSERT_FALSE(dialogs.Asked.isEmpty());
  EXPECT_TRUE(dialogs.Asked.last().startsWith("error: " + a + " was not saved: ")) << dialogs.Asked.last().toStdString();
  EXPECT_EQ(read(a), theirs);
  EXPECT_EQ(window->mwEditor->Bytes(), big);
  key(Qt::Key_S, Qt::ControlModifier);  // the disk holds the text reloaded here: no question
  EXPECT_EQ(read(a), big);
  EXPECT_TRUE(dialogs.Choices.empty());

  // "Ж" typed into the Latin-1 file: declined, nothing changes; accepted, the file is saved as
  // UTF-8 and holds no "?".
  Select("latin1.sql");
  window->mwEditor->SetCaret(1, 22);
  Type(*window, QString::fromUtf8("Ж"));
  key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(read(l), latin1);
  dialogs.Choices = {0};
  Type(*window, QString::fromUtf8("Ж"));
  key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(read(l), "SELECT '\xC3\xA9' FROM dual;\xD0\x96\n");

  // The file removed on disk, then F5 and Ctrl+S: the text stays in the editor and is written again.
  const std::string before = read(l);
  std::filesystem::remove(l.toStdString());
  QTest::qWait(50);
  List().SetTicked(IndexOf("latin1.sql"), true);
  key(Qt::Key_F5);
  EXPECT_EQ(window->mwEditor->Bytes(), before);
  EXPECT_EQ(Entry("latin1.sql").Status, fsInvalid);
  key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(read(l), before);
  EXPECT_EQ(read(a), big);
  EXPECT_EQ(read(b), kB);
}

}  // namespace
}  // namespace vc::app::testing
