// A real main window with scripted dialogs and a settings store in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

#include "app/AppDialogs.h"
#include "app/FileListView.h"
#include "app/MainForm.h"
#include "app/SqlEditor.h"
#include "support/TempDir.h"

namespace vc::app::testing {

class TScriptedDialogs : public TDialogs {
 public:
  std::deque<TAnswer> Answers;       // the next answers to questions; Cancel when none left
  QStringList Asked;                 // every question and message, in order
  QStringList OpenNames;             // what the open dialog returns
  std::deque<QString> SaveNames;     // what the save dialogs return
  std::function<void(QDialog*)> BeforeExec;
  bool FontChosen = false;
  QFont Font;

  void Message(QWidget*, const QString& text) override { Asked << "message: " + text; }
  void Error(QWidget*, const QString& text) override { Asked << "error: " + text; }
  TAnswer YesNo(QWidget*, const QString& text) override { return Next("yesno: " + text); }
  TAnswer YesNoCancel(QWidget*, const QString& text) override { return Next("yesnocancel: " + text); }
  QStringList OpenFileNames(QWidget*, const QString&, const QString&) override { return OpenNames; }
  QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    Asked << "save dialog";
    if (SaveNames.empty()) return QString();
    QString s = SaveNames.front();
    SaveNames.pop_front();
    return s;
  }
  bool ChooseFont(QWidget*, QFont& font) override {
    if (FontChosen) font = Font;
    return FontChosen;
  }
  int Exec(QDialog* dialog) override {
    if (BeforeExec) BeforeExec(dialog);
    if (dialog->isModal() || dialog->objectName() == "Frmprogress") return dialog->exec();
    dialog->show();
    dialog->close();
    return QDialog::Accepted;
  }

 private:
  TAnswer Next(const QString& question) {
    Asked << question;
    if (Answers.empty()) return TAnswer::Cancel;
    TAnswer a = Answers.front();
    Answers.pop_front();
    return a;
  }
};

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString((dir.Path() / "settings").string()));
    window = std::make_unique<TMainForm>(&dialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window->mwEditor->setModified(false);
    window.reset();
  }

  QString Write(const std::string& name, const std::string& bytes) {
    return QString::fromStdString(dir.Write(name, bytes).string());
  }
  TFileListView& List() { return *window->lvsqlfile; }
  int IndexOf(const QString& fileName) {
    for (int i = 0; i < List().Count(); ++i)
      if (List().Item(i)->text(0) == fileName) return i;
    return -1;
  }
  TSqlFile& Entry(const QString& fileName) { return *List().Item(IndexOf(fileName))->Entry(); }
  void Select(const QString& fileName) {
    List().clearSelection();
    List().Item(IndexOf(fileName))->setSelected(true);
  }

  vc::testing::TempDir dir;
  TScriptedDialogs dialogs;
  std::unique_ptr<TMainForm> window;
};

}  // namespace vc::app::testing
