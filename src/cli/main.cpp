// vantorel-check: the command-line syntax checker.
#include <iostream>
#include <string>
#include <vector>

#include "cli/CheckCommand.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return vc::cli::Run(args, std::cin, std::cout, std::cerr);
}
