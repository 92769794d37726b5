// TFrmprogress: the modal progress dialog of a check. It closes itself when the worker's
// WM_CHECKDONE arrives; Cancel and the close box ask the worker to stop, which it does within the
// file it is checking. Beside the bar over all files, a large file shows how far it has been read.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vc::app {

class TParseSqlFile;

class TFrmprogress : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmprogress(QWidget* parent = nullptr);

  QLabel* Label1;
  QProgressBar* ProgressBar1;
  QPushButton* Button1;
  QLabel* FileLabel;
  QProgressBar* FileProgressBar;  // per mille of the current file's bytes
  QPointer<TParseSqlFile> Worker;

  // Prepares the running state before the dialog is shown.
  void Prepare();
  void InitProgress();
  void StepProgress();
  void ShowFileProgress(const QString& fileName, quint64 bytesDone, quint64 bytesTotal);
  void ClearFileProgress();
  int Step = 1;

 public slots:
  void Button1Click();
  void reject() override;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool RequestCancel();
};

}  // namespace vc::app
