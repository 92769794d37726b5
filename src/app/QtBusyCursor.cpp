#include "app/QtBusyCursor.h"

#include <QApplication>
#include <QMetaObject>

namespace vc::app {

TQtBusyCursor::TQtBusyCursor() { SetBusyCursorHook(this); }
TQtBusyCursor::~TQtBusyCursor() { SetBusyCursorHook(nullptr); }

void TQtBusyCursor::Begin() {
  QMetaObject::invokeMethod(qApp, [] { QApplication::setOverrideCursor(Qt::WaitCursor); }, Qt::QueuedConnection);
}

void TQtBusyCursor::End() {
  QMetaObject::invokeMethod(qApp, [] { QApplication::restoreOverrideCursor(); }, Qt::QueuedConnection);
}

}  // namespace vc::app
