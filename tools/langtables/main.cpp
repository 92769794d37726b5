// Computes the scanner automaton and parse-table lookup of each built-in language and writes them
// as C++ source, so that programs start with them ready instead of building them on every start.
//
//   langtables --out FILE
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "parse/Language.h"
#include "parse/LanguageImageWriter.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: langtables --out FILE\n");
    return 2;
  }
  try {
    vc::TLanguage core(vc::CoreDefinition());
    vc::TLanguage oracle(vc::OracleDefinition());
    std::ostringstream text;
    vc::WriteLanguageImages(text, {{"CoreLanguageImage", &core}, {"OracleLanguageImage", &oracle}});
    // Rewritten only when it changes, so that an unchanged grammar recompiles nothing.
    std::string path = argv[2];
    {
      std::ifstream old(path, std::ios::binary);
      std::ostringstream was;
      was << old.rdbuf();
      if (old && was.str() == text.str()) return 0;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.close();
    if (!out) {
      std::fprintf(stderr, "langtables: cannot write %s\n", path.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "langtables: %s\n", e.what());
    return 1;
  }
  return 0;
}
