// The folder of the running program: bare file names are looked up next to it.
#pragma once

#include <string>

namespace vc {

std::string ExecutableDir();

}  // namespace vc
