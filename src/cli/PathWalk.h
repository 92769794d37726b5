// Turns the paths given on the command line into the files to check, in argument order: files as
// named, directories searched for *.sql files, "-" for standard input. A path that cannot be read
// or listed becomes an entry with the reason.
#pragma once

#include <string>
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
std::vector<Input> ExpandPaths(const std::vector<std::string>& given, const IgnoreRules& excludes = {});

}  // namespace vc::cli
