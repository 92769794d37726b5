#include "settings/RegistrySettings.h"

namespace vc {

TFormatRegistrySettings& GlobalRegistrySettings() {
  static TFormatRegistrySettings settings;
  return settings;
}

}  // namespace vc
