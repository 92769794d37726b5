// vantorel-check: the command-line syntax checker.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CheckCommand.h"
#include "lsp/LspMain.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  // --lsp turns the checker into the language server (standard input and output carry the protocol).
  if (!args.empty() && args[0] == "--lsp") return vc::lsp::RunLanguageServer({args.begin() + 1, args.end()});
  vc::cli::Environment env;
  env.StdoutIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  env.StderrIsTerminal = ::isatty(STDERR_FILENO) == 1;
  const char* noColor = std::getenv("NO_COLOR");
  env.NoColor = noColor != nullptr && noColor[0] != '\0';
  return vc::cli::Run(args, std::cin, std::cout, std::cerr, env);
}
