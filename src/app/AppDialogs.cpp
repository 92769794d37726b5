#include "app/AppDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace vc::app {

void TQtDialogs::Message(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationName(), text);
}

void TQtDialogs::Error(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QApplication::applicationName(), text);
}

TAnswer TQtDialogs::YesNo(QWidget* parent, const QString& text) {
  auto r = QMessageBox::question(parent, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No);
  return r == QMessageBox::Yes ? TAnswer::Yes : TAnswer::No;
}

TAnswer TQtDialogs::YesNoCancel(QWidget* parent, const QString& text) {
  auto r = QMessageBox::question(parent, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (r == QMessageBox::Yes) return TAnswer::Yes;
  if (r == QMessageBox::No) return TAnswer::No;
  return TAnswer::Cancel;
}

QStringList TQtDialogs::OpenFileNames(QWidget* parent, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileNames(parent, QObject::tr("Open"), folder, filter);
}

QString TQtDialogs::SaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                                 const QString& defaultSuffix) {
  QFileDialog dialog(parent, QObject::tr("Save As"), folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the window asks itself
  dialog.setDefaultSuffix(defaultSuffix);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
    dialog.setDefaultSuffix(f.contains("*.TXT", Qt::CaseInsensitive) ? "txt" : "sql");
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

bool TQtDialogs::ChooseFont(QWidget* parent, QFont& font) {
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, font, parent);
  if (ok) font = chosen;
  return ok;
}

int TQtDialogs::Exec(QDialog* dialog) { return dialog->exec(); }

}  // namespace vc::app
