// Runs the command-line checker in-process, or the built program through a shell.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CheckCommand.h"

namespace vc::cli::testing {

struct Outcome {
  int Exit;
  std::string Out;
  std::string Err;
};

inline Outcome RunCli(const std::vector<std::string>& args, const std::string& stdinText = "") {
  std::istringstream in(stdinText);
  std::ostringstream out, err;
  int code = Run(args, in, out, err);
  return {code, out.str(), err.str()};
}

// Runs a shell command line; its standard output is returned, the exit status stored.
inline std::string Shell(const std::string& command, int& status) {
  std::string output;
  std::FILE* p = ::popen(command.c_str(), "r");
  if (!p) {
    status = -1;
    return output;
  }
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) output.append(buffer, n);
  int raw = ::pclose(p);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

// Quotes a word for the shell.
inline std::string Quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace vc::cli::testing
