// The registry side of the format settings. It is opened at program end and reads and writes
// nothing; its write flag and file name are never set, so the settings are never written back.
#pragma once

#include <string>
#include <vector>

namespace vc {

class TFormatRegistrySettings {
 public:
  std::vector<std::string> Lists[2];
  std::string SettingsFileName;
  bool WriteSettingsFile = false;
};

TFormatRegistrySettings& GlobalRegistrySettings();

}  // namespace vc
