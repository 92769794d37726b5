// What the application keeps between runs, in the user's settings store (organisation
// "divevudoda", application "Vantorel Checker for Oracle"): version, program name and the
// temporary folder, and the window's own state: geometry, splitter positions, editor font and
// zoom, the folder last used by Open and Save As, the recent files, and the dialect every check
// and Format use.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vc::app {

class TAppSettings {
 public:
  static constexpr int kRecentFileCount = 10;

  // Reads everything; "tmpdir" falls back to the system temporary folder, then to the root folder.
  void ReadSettings();
  // False when the store could not be written.
  bool WriteSettings();

  // Most recent first, each path once, at most ten.
  void AddRecentFile(const QString& path);
  // The recent files that still exist; the others are dropped from the list.
  QStringList ExistingRecentFiles();
  // The folder Open and Save As start in: the last one used, else the current folder.
  QString StartFolder() const;

  QString TempFolder;
  QByteArray Geometry;
  QByteArray FileSplitter;    // file list | editor pane
  QByteArray EditorSplitter;  // editor / error list
  QString EditorFont;         // QFont::toString(); empty: the default font
  int Zoom = 0;
  QString LastFolder;
  QStringList RecentFiles;
  // One of the engine's language names; an unknown stored name reads as the default.
  QString Dialect = "core";
};

}  // namespace vc::app
