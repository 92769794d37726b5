// Turns the paths given on the command line into the files to check, in argument order: files as
// named, directories searched for *.sql files, "-" for standard input. A path that cannot be read
// or listed becomes an entry with the reason.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Ignore.h"

namespace vc::cli {

struct Input {
  std::string Shown;    // as the user should see it
  std::string Path;     // where to read it; empty for standard input
  bool Stdin = false;
  std::string Problem;  // why it cannot be checked; empty for a file to check
};

// Each file comes once, under the name by which it was first reached. Searching a directory passes
// over hidden folders and whatever `excludes`, .gitignore and .vantorelignore files ignore (those
// of the folders above it count up to the repository's top, the folder holding .git); files named
// on the command line are always taken.
// `isScript` tells by a file name's extension (with its dot) whether a directory search takes it;
// by default, *.sql.
using ScriptTest = std::function<bool(std::string_view extension)>;
std::vector<Input> ExpandPaths(const std::vector<std::string>& given, const IgnoreRules& excludes = {},
                               const ScriptTest& isScript = {});

}  // namespace vc::cli
