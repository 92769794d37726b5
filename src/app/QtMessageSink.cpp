#include "app/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

namespace vc::app {

TQtMessageSink::TQtMessageSink() { SetMessageSink(this); }
TQtMessageSink::~TQtMessageSink() { SetMessageSink(nullptr); }

void TQtMessageSink::ShowMessage(const std::string& text) { Show(text, false); }
void TQtMessageSink::ShowError(const std::string& text) { Show(text, true); }

void TQtMessageSink::Show(const std::string& text, bool error) {
  auto show = [text, error] {
    QString message = QString::fromStdString(text);
    if (error) QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
    else QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), message);
  };
  if (QThread::currentThread() == qApp->thread()) show();
  else QMetaObject::invokeMethod(qApp, show, Qt::BlockingQueuedConnection);
}

}  // namespace vc::app
