// Writes what languages derive from their definitions as C++ source (see LanguageImage.h); the
// build's langtables tool runs it.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "parse/Language.h"

namespace vc {

// Each language as `extern const TLanguageImage <name>;`, in one translation unit.
void WriteLanguageImages(std::ostream& out, const std::vector<std::pair<std::string, const TLanguage*>>& languages);

}  // namespace vc
