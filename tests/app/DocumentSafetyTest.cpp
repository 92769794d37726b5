// No text is lost and the command line checks the files the user named.
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <filesystem>
#include <unistd.h>

#include "app/GuiFixture.h"
#include "process/ExecutablePath.h"

namespace vc::app::testing {
namespace {

const char* kValid = "SELECT 1 FROM dual;\n";
const char* kInvalid = "SELECT FROM dual;\n";

// Whether any label of the status bar shows the text.
bool StatusShows(TMainForm& window, const QString& text) {
  for (QLabel* label : window.statusBar()->findChildren<QLabel*>())
    if (label->isVisibleTo(&window) && label->text().contains(text)) return true;
  return window.statusBar()->currentMessage().contains(text);
}

std::string Utf16Le(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

TEST_F(GuiTest, FilesTheEditorCannotShowFaithfullyOpenReadOnlyAndKeepEveryByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"utf16.sql", Utf16Le("SELECT 1 FROM dual;\r\nSELECT 2 FROM dual;\r\n")},
      {"binary.sql", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0\0select\0\xFF\x10\0", 21)},
  };
  QString plain = Write("plain.sql", kValid);
  window->OpenFiles({plain});
  for (const auto& [name, bytes] : cases) {
    QString path = Write(name, bytes);
    window->OpenFiles({path});
    Select(QString::fromStdString(name));
    EXPECT_EQ(window->mwEditor->Bytes(), bytes) << name;
    EXPECT_TRUE(window->mwEditor->isReadOnly()) << name;
    EXPECT_TRUE(StatusShows(*window, "Read-only")) << name;

    window->mwEditor->setFocus();
    QTest::keyClicks(window->mwEditor, "x");
    EXPECT_EQ(window->mwEditor->Bytes(), bytes) << name;
    EXPECT_TRUE(window->FileSave());
    EXPECT_EQ(vc::testing::ReadFile(path.toStdString()), bytes) << name;

    Select("plain.sql");  // an ordinary file is editable again and the note is gone
    EXPECT_FALSE(window->mwEditor->isReadOnly());
    EXPECT_FALSE(StatusShows(*window, "Read-only"));
  }
}

TEST_F(GuiTest, CancelInSaveAsCancelsTheCommandThatAskedToSave) {
  QString a = Write("a.sql", kValid);
  window->OpenFiles({a});
  Select("Untitled");
  window->mwEditor->SetBytes("typed text");
  window->mwEditor->setModified(true);

  // Each time: "Yes" to the save question, then Cancel in the Save As dialog.
  dialogs.Answers = {TAnswer::Yes};
  window->FileNewCmd->trigger();
  EXPECT_EQ(List().Count(), 2);  // no new Untitled entry
  EXPECT_EQ(window->mwEditor->Bytes(), "typed text");

  dialogs.Answers = {TAnswer::Yes};
  window->AcParseSqlExecute();
  EXPECT_EQ(Entry("Untitled").Status, fsNotChecked);  // nothing was checked

  dialogs.Answers = {TAnswer::Yes, TAnswer::Yes};
  Select("a.sql");
  EXPECT_EQ(window->mwEditor->Bytes(), "typed text");
  EXPECT_TRUE(window->mwEditor->isModified());
  EXPECT_EQ(dialogs.Asked.count("save dialog"), 4);
}

// Switches the current folder for one test.
class CurrentFolder {
 public:
  explicit CurrentFolder(const QString& path) : old_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~CurrentFolder() { QDir::setCurrent(old_); }

 private:
  QString old_;
};

TEST_F(GuiTest, BareCommandLineNamesAreFilesOfTheCurrentFolder) {
  // A valid file of the same name lies beside the executable, where the facade looks for bare names.
  std::string name = "bare-" + std::to_string(::getpid()) + ".sql";
  struct BesideExe {
    std::filesystem::path Path;
    ~BesideExe() { std::filesystem::remove(Path); }
  } besideExe{std::filesystem::path(ExecutableDir()) / name};
  std::ofstream(besideExe.Path, std::ios::binary) << kValid;
  Write(name, kInvalid);
  Write("sub/rel.sql", kInvalid);
  {
    CurrentFolder here(QString::fromStdString(dir.Path().string()));
    window->OpenCommandLine({QString::fromStdString(name), "sub/../sub/rel.sql"});
  }
  for (const QString& shown : {QString::fromStdString(name), QString("rel.sql")}) {
    ASSERT_GE(IndexOf(shown), 0) << shown.toStdString();
    std::filesystem::path full(Entry(shown).FullPath);
    EXPECT_TRUE(full.is_absolute()) << full;
    EXPECT_EQ(full.lexically_normal(), full) << full;
    List().SetTicked(IndexOf(shown), true);
  }
  window->AcParseSqlExecute();
  EXPECT_EQ(Entry(QString::fromStdString(name)).Status, fsInvalid);
  EXPECT_EQ(Entry("rel.sql").Status, fsInvalid);
}

TEST_F(GuiTest, CommandLineReportsEveryBadPathOnceAndOpensAllTheOthers) {
  QString a = Write("a.sql", "SELECT 'a' FROM dual;\n"), b = Write("b.sql", kValid);
  Write("folder/x.sql", kValid);
  Write("folder/sub/z.sql", kValid);
  Write("folder/Y.SQL", kValid);
  Write("folder/notes.txt", "not sql");
  std::filesystem::create_directories(dir.Path() / "empty");
  QString folder = QString::fromStdString((dir.Path() / "folder").string());
  QString empty = QString::fromStdString((dir.Path() / "empty").string());
  QString missing1 = QString::fromStdString((dir.Path() / "missing1.sql").string());
  QString missing2 = QString::fromStdString((dir.Path() / "missing2.sql").string());

  window->OpenCommandLine({a, missing1, b, folder, missing2, empty});
  QStringList names;
  for (int i = 0; i < List().Count(); ++i) names << List().Item(i)->text(0);
  EXPECT_EQ(names.join(",").toStdString(), "Untitled,a.sql,b.sql,Y.SQL,z.sql,x.sql");
  ASSERT_EQ(dialogs.Asked.size(), 1);
  const QString& message = dialogs.Asked[0];
  EXPECT_TRUE(message.startsWith("message: "));
  for (const QString& bad : {missing1, missing2, empty}) EXPECT_EQ(message.count(bad), 1) << bad.toStdString();
  EXPECT_FALSE(message.contains(a));

  // The first file named on the command line is selected and shown.
  EXPECT_TRUE(List().Item(IndexOf("a.sql"))->isSelected());
  EXPECT_EQ(window->mwEditor->Bytes(), "SELECT 'a' FROM dual;\n");
}

}  // namespace
}  // namespace vc::app::testing
