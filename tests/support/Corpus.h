// Access to the shared SQL corpus for tests and benchmarks. A user's clone has no corpus: callers
// skip themselves when CorpusDir() is empty.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vc::testing {

inline std::filesystem::path CorpusDir() {
#ifdef VC_CORPUS_DIR
  std::filesystem::path p(VC_CORPUS_DIR);
  std::error_code ec;
  if (std::filesystem::is_directory(p / "real", ec)) return p;
#endif
  return {};
}

inline std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  auto dir = CorpusDir();
  if (dir.empty()) return files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir / "real"))
    if (e.is_regular_file() && e.path().extension() == ".sql") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vc::testing
