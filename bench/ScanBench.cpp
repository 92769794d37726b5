// Scanner throughput over the shared corpus and the files given on the command line: every token
// made (comments, blanks and line ends included), and the way a check scans, passing over
// comments, blanks and line ends without making them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parse/Language.h"
#include "parse/OxLex.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Result {
  double Seconds;
  long Tokens;
};

Result ScanOnce(const std::vector<std::string>& texts, bool keepTrivia) {
  long tokens = 0;
  auto start = std::chrono::steady_clock::now();
  for (const auto& text : texts) {
    vc::TTreeArena arena;
    vc::TOxLexer lexer(arena, vc::CoreLanguage());
    lexer.KeepTrivia = keepTrivia;
    lexer.SetInput(text);
    while (lexer.GetToken() > 0) ++tokens;
  }
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {s, tokens};
}

void Report(const char* name, const std::vector<std::string>& texts, bool keepTrivia) {
  size_t bytes = 0;
  for (const auto& t : texts) bytes += t.size();
  if (bytes == 0) return;
  Result best{1e9, 0};
  for (int i = 0; i < 5; ++i) {
    Result r = ScanOnce(texts, keepTrivia);
    if (r.Seconds < best.Seconds) best = r;
  }
  std::printf("scan %-28s %8.2f MB  %9ld tokens  %7.3f s  %7.1f MB/s%s\n", name, bytes / 1e6, best.Tokens,
              best.Seconds, bytes / 1e6 / best.Seconds, keepTrivia ? "" : "  (as a check scans)");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> corpus;
  std::filesystem::path dir(VC_CORPUS_DIR);
  if (std::filesystem::is_directory(dir / "real")) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir / "real"))
      if (e.is_regular_file() && e.path().extension() == ".sql") corpus.push_back(ReadFile(e.path()));
    Report("corpus (real files)", corpus, true);
    Report("corpus (real files)", corpus, false);
  } else {
    std::printf("scan: shared corpus not present, skipping the real files\n");
  }
  for (int i = 1; i < argc; ++i) {
    std::vector<std::string> text{ReadFile(argv[i])};
    Report(std::filesystem::path(argv[i]).filename().c_str(), text, true);
    Report(std::filesystem::path(argv[i]).filename().c_str(), text, false);
  }
  return 0;
}
