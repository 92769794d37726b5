// Every modal question, message and file dialog of the application goes through this interface,
// so that tests can answer them without a modal box.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class QDialog;
class QFont;

namespace vc::app {

enum class TAnswer { Yes, No, Cancel, Ok };

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  virtual void Message(QWidget* parent, const QString& text) = 0;                  // plain box, OK
  virtual void Error(QWidget* parent, const QString& text) = 0;                    // error box, OK
  virtual TAnswer YesNo(QWidget* parent, const QString& text) = 0;                 // confirmation
  virtual TAnswer YesNoCancel(QWidget* parent, const QString& text) = 0;           // confirmation
  // An empty list or string means the dialog was cancelled.
  virtual QStringList OpenFileNames(QWidget* parent, const QString& folder, const QString& filter) = 0;
  virtual QString SaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                               const QString& defaultSuffix) = 0;
  // False when cancelled.
  virtual bool ChooseFont(QWidget* parent, QFont& font) = 0;
  // Shows a dialog modally and returns its result.
  virtual int Exec(QDialog* dialog) = 0;
};

// Real Qt dialogs.
class TQtDialogs : public TDialogs {
 public:
  void Message(QWidget* parent, const QString& text) override;
  void Error(QWidget* parent, const QString& text) override;
  TAnswer YesNo(QWidget* parent, const QString& text) override;
  TAnswer YesNoCancel(QWidget* parent, const QString& text) override;
  QStringList OpenFileNames(QWidget* parent, const QString& folder, const QString& filter) override;
  QString SaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                       const QString& defaultSuffix) override;
  bool ChooseFont(QWidget* parent, QFont& font) override;
  int Exec(QDialog* dialog) override;
};

}  // namespace vc::app
