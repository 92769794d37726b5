#include "app/AppSettings.h"

#include <QDir>
#include <QSettings>

namespace vc::app {

namespace {
const char* kOrganisation = "divevudoda";
const char* kApplication = "Vantorel Checker for Oracle";
}  // namespace

void TAppSettings::ReadSettings() {
  TempFolder.clear();
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
  if (store.contains("tmpdir")) TempFolder = store.value("tmpdir").toString();
  if (!TempFolder.isEmpty() && !QDir(TempFolder).exists()) TempFolder.clear();
  if (TempFolder.isEmpty()) {
    TempFolder = QDir::tempPath();
    if (!QDir(TempFolder).exists() && !QDir().mkpath(TempFolder)) TempFolder = QDir::rootPath();
  }
}

bool TAppSettings::WriteSettings() {
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
  if (!store.isWritable()) return false;
  store.setValue("version", "1.0.0");
  store.setValue("program name", kApplication);
  store.setValue("tmpdir", TempFolder);
  store.sync();
  return store.status() == QSettings::NoError;
}

}  // namespace vc::app
