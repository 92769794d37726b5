// vantorel-checker: the desktop program.
//   vantorel-checker [FILE|FOLDER...]              open the files after the "Untitled" entry
//   vantorel-checker --screenshot PNG [FILE...]    open, check, save a picture of the window, quit
//   vantorel-checker --version | --help
#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <iostream>

#include "app/FileListView.h"
#include "app/MainForm.h"
#include "app/QtBusyCursor.h"
#include "app/QtMessageSink.h"

int main(int argc, char** argv) {
  // Answered before any window system is needed.
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "vantorel-checker " << VC_VERSION << "\n";
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << "Usage: vantorel-checker [FILE|FOLDER...]\n"
                   "Opens the SQL files in the desktop checker. A folder gives its *.sql files,\n"
                   "and in the oracle dialect (Dialect menu) its PL/SQL sources too.\n"
                   "  --version  print the version and exit\n";
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vantorel Checker for Oracle");
  QApplication::setOrganizationName("divevudoda");
  QApplication::setApplicationVersion(VC_VERSION);
  // The desktop entry of an installed program: window managers take its name and icon from it.
  QApplication::setDesktopFileName("vantorel-checker");
  QApplication::setWindowIcon(QIcon(":/icons/vantorel-checker.svg"));
  vc::app::TQtBusyCursor busyCursor;
  vc::app::TQtMessageSink messages;

  QStringList files = app.arguments().mid(1);
  QString screenshot;
  if (files.size() >= 2 && files[0] == "--screenshot") {
    screenshot = files[1];
    files = files.mid(2);
  }
  files.removeOne("--");
  // A picture shows the window as a first run does, and leaves the user's settings alone.
  QTemporaryDir screenshotSettings;
  if (!screenshot.isEmpty())
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, screenshotSettings.path());

  vc::app::TMainForm window;
  if (window.Settings.Geometry.isEmpty()) window.resize(900, 600);
  window.show();
  if (!files.isEmpty()) window.OpenCommandLine(files);
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(300, &window, [&window, &screenshot, &app] {
      for (int i = 0; i < window.lvsqlfile->Count(); ++i) window.lvsqlfile->SetTicked(i, true);
      // Show the last file with errors after the check.
      window.AcParseSqlExecute();
      for (int i = window.lvsqlfile->Count() - 1; i >= 0; --i) {
        if (window.lvsqlfile->Item(i)->Entry()->Status == vc::app::fsInvalid) {
          window.lvsqlfile->clearSelection();
          window.lvsqlfile->Item(i)->setSelected(true);
          break;
        }
      }
      QTimer::singleShot(300, &window, [&window, &screenshot, &app] {
        window.grab().save(screenshot);
        app.quit();
      });
    });
  }
  return app.exec();
}
