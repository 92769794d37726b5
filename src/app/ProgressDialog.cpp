#include "app/ProgressDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/ParseSqlFile.h"

namespace vc::app {

namespace {
const char* kCancel = "&Cancel";
const char* kOk = "&Ok";
}  // namespace

TFrmprogress::TFrmprogress(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmprogress");
  setWindowTitle(QObject::tr("Check SQL"));
  setFixedSize(382, 95);
  setModal(true);
  Label1 = new QLabel(tr("Analyzing..."), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(8, 8, 360, 16);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setGeometry(8, 32, 361, 20);
  ProgressBar1->setRange(0, 100);
  Button1 = new QPushButton(tr(kCancel), this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(296, 64, 75, 25);
  connect(Button1, &QPushButton::clicked, this, &TFrmprogress::Button1Click);
  // Left of the button: the file being read, when it is large enough to report.
  FileLabel = new QLabel(this);
  FileLabel->setObjectName("FileLabel");
  FileLabel->setGeometry(8, 58, 280, 14);
  FileProgressBar = new QProgressBar(this);
  FileProgressBar->setObjectName("FileProgressBar");
  FileProgressBar->setGeometry(8, 74, 280, 12);
  FileProgressBar->setRange(0, 1000);
  FileProgressBar->setTextVisible(false);
  ClearFileProgress();
}

void TFrmprogress::ShowFileProgress(const QString& fileName, quint64 bytesDone, quint64 bytesTotal) {
  FileLabel->setText(FileLabel->fontMetrics().elidedText(fileName, Qt::ElideMiddle, FileLabel->width()));
  FileLabel->setVisible(true);
  FileProgressBar->setValue(bytesTotal ? static_cast<int>(qMin<quint64>(bytesDone, bytesTotal) * 1000 / bytesTotal) : 0);
  FileProgressBar->setVisible(true);
}

void TFrmprogress::ClearFileProgress() {
  FileLabel->clear();
  FileLabel->setVisible(false);
  FileProgressBar->setValue(0);
  FileProgressBar->setVisible(false);
}

void TFrmprogress::Prepare() {
  Button1->setText(tr(kCancel));
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(true);
  Label1->setText(tr("Validating..."));
  ClearFileProgress();
}

void TFrmprogress::InitProgress() {
  ProgressBar1->setRange(1, 100);
  Step = 1;
  ProgressBar1->setValue(1);
}

void TFrmprogress::StepProgress() {
  if (ProgressBar1->value() < ProgressBar1->maximum()) ProgressBar1->setValue(ProgressBar1->value() + Step);
}

bool TFrmprogress::RequestCancel() {
  if (Button1->text() != tr(kCancel)) return false;
  if (Worker) Worker->RequestCancel();
  return true;
}

void TFrmprogress::Button1Click() {
  if (!RequestCancel()) accept();  // after "Done" the button only closes the dialog
}

void TFrmprogress::reject() {
  if (!RequestCancel()) QDialog::reject();
}

void TFrmprogress::closeEvent(QCloseEvent* e) {
  if (RequestCancel()) e->ignore();  // the dialog stays until the worker has ended
  else QDialog::closeEvent(e);
}

bool TFrmprogress::event(QEvent* e) {
  if (e->type() == static_cast<QEvent::Type>(WM_CHECKDONE)) {
    ProgressBar1->setVisible(false);
    ClearFileProgress();
    Button1->setText(tr(kOk));
    Label1->setText(tr("Done"));
    Worker.clear();
    done(QDialog::Accepted);
    return true;
  }
  return QDialog::event(e);
}

}  // namespace vc::app
