// The few values the application keeps between runs: version, program name and the temporary
// folder, in the user's settings store (organisation "divevudoda", application "Vantorel Checker
// for Oracle").
#pragma once

#include <QString>

namespace vc::app {

class TAppSettings {
 public:
  // Reads "tmpdir"; falls back to the system temporary folder, then to the root folder.
  void ReadSettings();
  // False when the store could not be written.
  bool WriteSettings();
  QString TempFolder;
};

}  // namespace vc::app
