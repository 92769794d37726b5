// lalrgen: builds LALR(1) parse tables from a grammar file.
//
//   lalrgen GRAMMAR --out FILE.cpp --name TABLES [-D NAME]... [--report FILE] [--counts]
//
// -D names what the grammar's %ifdef sections test. The build fails when the conflicts differ
// from what the grammar's %expect declares (none declared: none allowed).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "Grammar.h"
#include "Lalr.h"
#include "TableWriter.h"
#include "TokenNames.h"

int main(int argc, char** argv) {
  std::string grammarPath, outPath, reportPath, name = "ParseTables";
  bool counts = false;
  std::set<std::string> defines;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "lalrgen: " << arg << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--out") outPath = value();
    else if (arg == "--report") reportPath = value();
    else if (arg == "--name") name = value();
    else if (arg == "--counts") counts = true;
    else if (arg == "-D") defines.insert(value());
    else if (grammarPath.empty()) grammarPath = arg;
    else {
      std::cerr << "lalrgen: unexpected argument " << arg << "\n";
      return 2;
    }
  }
  if (grammarPath.empty()) {
    std::cerr << "usage: lalrgen GRAMMAR [--out FILE.cpp] [--name TABLES] [-D NAME]... [--report FILE] [--counts]\n";
    return 2;
  }
  std::ifstream in(grammarPath, std::ios::binary);
  if (!in) {
    std::cerr << "lalrgen: cannot read " << grammarPath << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    lalrgen::Grammar g =
        lalrgen::ReadGrammar(text.str(), lalrgen::ResolveTokenName, {defines, lalrgen::NodeTypeExists, true});
    lalrgen::Automaton a = lalrgen::BuildLalr(g);
    if (!reportPath.empty()) {
      std::ofstream out(reportPath, std::ios::binary);
      lalrgen::WriteReport(out, g, a, lalrgen::TokenDisplayName);
    }
    if (counts) lalrgen::WriteCounts(std::cout, a);
    if (std::string mismatch = lalrgen::ConflictMismatch(g, a); !mismatch.empty()) {
      std::cerr << grammarPath << ": " << mismatch << " (the report lists them: lalrgen --report FILE)\n";
      return 1;
    }
    if (!outPath.empty()) {
      std::ofstream out(outPath, std::ios::binary);
      std::string source = grammarPath.substr(grammarPath.find_last_of('/') + 1);
      lalrgen::WriteTables(out, g, a, name, source);
      if (!out) {
        std::cerr << "lalrgen: cannot write " << outPath << "\n";
        return 1;
      }
    }
  } catch (const lalrgen::GrammarError& e) {
    std::cerr << grammarPath << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
