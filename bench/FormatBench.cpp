// Formatting throughput: the whole facade run (load, scan, parse, tree, all formatting processes,
// writer) against a check-only run of the same file, so that the cost of formatting and how it
// grows with the size of the script can be read off.
//   format_bench FILE...      (with no arguments: the valid files of the shared corpus together)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "process/Korvex.h"

namespace fs = std::filesystem;

namespace {

double Seconds(const std::vector<fs::path>& files, bool checkOnly, int* formatted) {
  auto start = std::chrono::steady_clock::now();
  for (const auto& f : files) {
    vc::TKorvex k;
    k.CheckOnly = checkOnly;
    k.SqlFileName = f.string();
    if (k.Parse() == 0 && formatted) ++*formatted;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(const std::string& label, const std::vector<fs::path>& files) {
  uintmax_t bytes = 0;
  for (const auto& f : files) bytes += fs::file_size(f);
  int formatted = 0;
  double check = Seconds(files, true, nullptr);
  double format = Seconds(files, false, &formatted);
  std::printf("format %-26s %8.2f MB  %4d formatted  check %7.3f s (%6.1f MB/s)  format %7.3f s (%6.1f MB/s)\n",
              label.c_str(), bytes / 1e6, formatted, check, bytes / 1e6 / check, format, bytes / 1e6 / format);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) Report(fs::path(argv[i]).filename().string(), {argv[i]});
    return 0;
  }
  fs::path corpus = fs::path(VC_CORPUS_DIR) / "real";
  if (!fs::is_directory(corpus)) {
    std::printf("format: shared corpus not present, nothing to measure\n");
    return 0;
  }
  std::vector<fs::path> valid;
  for (const auto& e : fs::recursive_directory_iterator(corpus)) {
    if (e.path().extension() != ".sql") continue;
    vc::TKorvex k;
    k.CheckOnly = true;
    k.SqlFileName = e.path().string();
    if (k.Parse() == 0) valid.push_back(e.path());
  }
  Report("corpus (valid files)", valid);
  return 0;
}
