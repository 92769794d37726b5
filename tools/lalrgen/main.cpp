// lalrgen: builds LALR(1) parse tables from a grammar.
//
//   lalrgen GRAMMAR... --out FILE.cpp --name TABLES [-D NAME]... [-I DIR]... [--vocabulary DIALECT]
//           [--report FILE] [--counts] [--depfile FILE] [--order]
//
// A language is one file, or several read in the order given; %include reads more, from the
// including file's folder or else from a -I folder. -D names what the grammar's %ifdef sections
// test. --vocabulary checks the grammar against the keyword vocabulary as the grammar of DIALECT
// and fails on any disagreement. The build fails when the conflicts differ from what the
// grammar's %expect declares (none declared: none allowed). --depfile writes every file read as
// the dependencies of --out; --order prints the %order lines that keep today's rule order.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "Grammar.h"
#include "Lalr.h"
#include "TableWriter.h"
#include "TokenNames.h"
#include "VocabularyCheck.h"

namespace {

// A path as make's rule syntax needs it: blanks escaped.
std::string DepfilePath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> grammarPaths;
  std::string outPath, reportPath, depfilePath, vocabularyDialect, name = "ParseTables";
  std::vector<std::string> includeDirs;
  bool counts = false, order = false;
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
    else if (arg == "--order") order = true;
    else if (arg == "--depfile") depfilePath = value();
    else if (arg == "-D") defines.insert(value());
    else if (arg == "-I") includeDirs.push_back(value());
    else if (arg == "--vocabulary") vocabularyDialect = value();
    else if (arg.empty() || arg[0] != '-') grammarPaths.push_back(arg);
    else {
      std::cerr << "lalrgen: unexpected argument " << arg << "\n";
      return 2;
    }
  }
  if (grammarPaths.empty()) {
    std::cerr << "usage: lalrgen GRAMMAR... [--out FILE.cpp] [--name TABLES] [-D NAME]... [-I DIR]..."
                 " [--vocabulary DIALECT] [--report FILE] [--counts] [--depfile FILE] [--order]\n";
    return 2;
  }
  std::vector<lalrgen::GrammarFile> files;
  for (const std::string& path : grammarPaths) {
    std::optional<std::string> text = lalrgen::ReadFileText(path);
    if (!text) {
      std::cerr << "lalrgen: cannot read " << path << "\n";
      return 1;
    }
    files.push_back({path, *text});
  }
  const std::string& grammarPath = grammarPaths.front();
  try {
    lalrgen::Grammar g =
        lalrgen::ReadGrammar(files, lalrgen::ResolveTokenName, {defines, lalrgen::NodeTypeExists, true, nullptr, includeDirs});
    if (order) std::cout << lalrgen::OrderLines(g);
    if (!vocabularyDialect.empty()) {
      std::vector<std::string> problems = lalrgen::CheckVocabulary(g, lalrgen::BuiltVocabulary(), vocabularyDialect);
      for (const std::string& p : problems) std::cerr << grammarPath << ": " << p << "\n";
      if (!problems.empty()) return 1;
    }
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
      std::ostringstream tables;
      std::string source = grammarPath.substr(grammarPath.find_last_of('/') + 1);
      lalrgen::WriteTables(tables, g, a, name, source);
      // Tables that did not change keep their file's time, so that a change to a grammar's
      // comments does not recompile them.
      if (lalrgen::ReadFileText(outPath) != tables.str()) {
        std::ofstream out(outPath, std::ios::binary);
        out << tables.str();
        if (!out) {
          std::cerr << "lalrgen: cannot write " << outPath << "\n";
          return 1;
        }
      }
      if (!depfilePath.empty()) {
        std::ofstream dep(depfilePath, std::ios::binary);
        dep << DepfilePath(outPath) << ":";
        for (const std::string& f : g.Files) dep << " " << DepfilePath(f);
        dep << "\n";
        if (!dep) {
          std::cerr << "lalrgen: cannot write " << depfilePath << "\n";
          return 1;
        }
      }
    }
  } catch (const lalrgen::GrammarError& e) {
    std::cerr << grammarPath << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
