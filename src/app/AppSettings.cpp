#include "app/AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

#include "parse/Language.h"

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
  Geometry = store.value("window/geometry").toByteArray();
  FileSplitter = store.value("window/fileSplitter").toByteArray();
  EditorSplitter = store.value("window/editorSplitter").toByteArray();
  EditorFont = store.value("editor/font").toString();
  Zoom = store.value("editor/zoom", 0).toInt();
  LastFolder = store.value("lastFolder").toString();
  RecentFiles = store.value("recentFiles").toStringList().mid(0, kRecentFileCount);
  // A store written by a later version may name a dialect this one does not have.
  const std::string dialect = store.value("dialect").toString().toStdString();
  Dialect = QString::fromStdString(FindLanguage(dialect) ? dialect : LanguageNames().front());
}

bool TAppSettings::WriteSettings() {
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
  if (!store.isWritable()) return false;
  store.setValue("version", "1.0.0");
  store.setValue("program name", kApplication);
  store.setValue("tmpdir", TempFolder);
  store.setValue("window/geometry", Geometry);
  store.setValue("window/fileSplitter", FileSplitter);
  store.setValue("window/editorSplitter", EditorSplitter);
  store.setValue("editor/font", EditorFont);
  store.setValue("editor/zoom", Zoom);
  store.setValue("lastFolder", LastFolder);
  store.setValue("recentFiles", RecentFiles);
  store.setValue("dialect", Dialect);
  store.sync();
  return store.status() == QSettings::NoError;
}

void TAppSettings::AddRecentFile(const QString& path) {
  RecentFiles.removeAll(path);
  RecentFiles.prepend(path);
  while (RecentFiles.size() > kRecentFileCount) RecentFiles.removeLast();
}

QStringList TAppSettings::ExistingRecentFiles() {
  RecentFiles.erase(std::remove_if(RecentFiles.begin(), RecentFiles.end(),
                                   [](const QString& p) { return !QFileInfo(p).isFile(); }),
                    RecentFiles.end());
  return RecentFiles;
}

QString TAppSettings::StartFolder() const {
  if (!LastFolder.isEmpty() && QFileInfo(LastFolder).isDir()) return LastFolder;
  return QDir::currentPath();
}

}  // namespace vc::app
