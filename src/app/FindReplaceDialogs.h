// Small modeless Find and Replace dialogs with the options the window uses.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace vc::app {

class TFindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFindDialog(bool withReplace, QWidget* parent = nullptr);
  QString FindText() const;
  QString ReplaceText() const;
  bool Down() const;
  bool MatchCase() const;
  bool WholeWord() const;
  bool ReplaceAll() const { return replaceAll_; }

  QLineEdit* FindEdit;
  QLineEdit* ReplaceEdit = nullptr;
  QCheckBox* DownBox;
  QCheckBox* MatchCaseBox;
  QCheckBox* WholeWordBox;

 signals:
  void Find();
  void Replace();

 private:
  bool replaceAll_ = false;
};

}  // namespace vc::app
