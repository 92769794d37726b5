// The command-line checker: argument handling, the check of every path, the report formats and
// the exit status. main() only forwards to Run.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vc::cli {

enum ExitCode : int {
  kAllValid = 0,
  kSomeInvalid = 1,
  kUsageOrUnreadable = 2,
};

// What the program learns from its surroundings rather than its arguments.
struct Environment {
  bool StdoutIsTerminal = false;
  bool StderrIsTerminal = false;
  bool NoColor = false;  // NO_COLOR is set
  std::string WorkingFolder = ".";  // where vantorel.toml is looked for
  // Called before a file's own bytes (formatted text, a diff) go to standard output, which until
  // then may turn line ends into the system's (Windows' text mode).
  void (*RawOutput)() = nullptr;
};

// args excludes the program name. Standard input is read for the path "-".
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const Environment& env = {});

}  // namespace vc::cli
