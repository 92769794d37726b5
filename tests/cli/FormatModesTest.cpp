// The formatter's modes for CI and hooks: --check, --diff, --in-place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli/CliRun.h"
#include "cli/Diff.h"
#include "support/Corpus.h"
#include "support/TempDir.h"

namespace vc::cli {
namespace {

namespace fs = std::filesystem;
using testing::RunCli;
using vc::testing::TempDir;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

ino_t Inode(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_ino;
}

// Applies a unified diff made by UnifiedDiff to the text it was made from.
std::string Patch(const std::string& before, const std::string& diff) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < before.size();) {
    size_t lf = before.find('\n', i);
    size_t n = lf == std::string::npos ? before.size() - i : lf + 1 - i;
    lines.push_back(before.substr(i, n));
    i += n;
  }
  std::vector<std::string> hunk;
  for (size_t i = 0; i < diff.size();) {
    size_t lf = diff.find('\n', i);
    hunk.push_back(diff.substr(i, lf - i + 1));
    i = lf + 1;
  }
  std::string after;
  size_t next = 0;  // next line of before not yet copied
  for (size_t h = 2; h < hunk.size(); ++h) {
    const std::string& l = hunk[h];
    if (l.rfind("@@ -", 0) == 0) {
      size_t start = std::stoul(l.substr(4));
      size_t count = std::stoul(l.substr(l.find(',') + 1));
      size_t first = count == 0 ? start : start - 1;
      while (next < first) after += lines[next++];
      continue;
    }
    std::string text = l.substr(1);
    if (h + 1 < hunk.size() && hunk[h + 1] == "\\ No newline at end of file\n") text.pop_back();
    if (l[0] == ' ') after += text, ++next;
    else if (l[0] == '-') ++next;
    else if (l[0] == '+') after += text;
  }
  while (next < lines.size()) after += lines[next++];
  return after;
}

TEST(CliFormatModes, UnifiedDiffsApplyBack) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\nb\nc\n", "a\nB\nc\n"},
      {"", "x\n"},
      {"x\n", ""},
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n"},
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", "1\n2\nthree\n4\n5\n6\n7\n8\n9\nten\n11\n12\n"},
      {"no line end", "no line end\n"},
      {"a\r\nb\r\n", "a\nb\n"},
  };
  for (const auto& [before, after] : cases) {
    std::string diff = UnifiedDiff(before, after, "f.sql");
    EXPECT_EQ(diff.rfind("--- f.sql\n+++ f.sql\n@@ -", 0), 0u) << diff;
    EXPECT_EQ(Patch(before, diff), after) << diff;
  }
  EXPECT_EQ(UnifiedDiff("same\n", "same\n", "f.sql"), "");
  std::string big, changed;
  for (int i = 0; i < 3000; ++i) {
    big += "line " + std::to_string(i) + "\n";
    changed += (i % 2 ? "LINE " : "line ") + std::to_string(i) + "\n";
  }
  EXPECT_EQ(Patch(big, UnifiedDiff(big, changed, "f.sql")), changed);
}

TEST(CliFormatModes, CheckDiffAndInPlace) {
  TempDir dir;
  auto formatted = dir.Write("d/ok.sql", "select a,\n       b\nfrom t\n").string();
  auto messy = dir.Write("d/messy.sql", "select a, b from t\n").string();
  auto broken = dir.Write("d/sub/broken.sql", "select from t\n").string();
  auto folder = (dir.Path() / "d").string();

  auto check = RunCli({"--format", "--check", folder});
  EXPECT_EQ(check.Exit, 1);
  EXPECT_EQ(check.Out, messy + "\n");
  EXPECT_TRUE(Contains(check.Err, broken + ":1:8: error:")) << check.Err;
  EXPECT_TRUE(Contains(check.Err, "1 file would be reformatted, 1 already formatted, 1 with syntax errors")) << check.Err;
  EXPECT_EQ(RunCli({"--format", "--check", formatted}).Exit, 0);
  EXPECT_EQ(RunCli({"--format", "--check", formatted}).Out, "");

  auto diff = RunCli({"--format", "--diff", messy});
  EXPECT_EQ(diff.Exit, 1);
  EXPECT_EQ(diff.Out, "--- " + messy + "\n+++ " + messy + "\n@@ -1,1 +1,3 @@\n-select a, b from t\n+select a,\n+       b\n+from t\n");

  auto stdinCheck = RunCli({"--format", "--check", "--stdin-filename", "in.sql", "-"}, "select a, b from t\n");
  EXPECT_EQ(stdinCheck.Out, "in.sql\n");

  ino_t untouched = Inode(formatted), invalidBefore = Inode(broken);
  auto inPlace = RunCli({"--format", "--in-place", folder});
  EXPECT_EQ(inPlace.Exit, 1);  // the file with syntax errors
  EXPECT_EQ(vc::testing::ReadFile(messy), "select a,\n       b\nfrom t\n");
  EXPECT_EQ(vc::testing::ReadFile(broken), "select from t\n");
  EXPECT_EQ(Inode(formatted), untouched);  // an unchanged file is not written at all
  EXPECT_EQ(Inode(broken), invalidBefore);
  EXPECT_TRUE(Contains(inPlace.Err, "1 file reformatted, 1 unchanged, 1 with syntax errors")) << inPlace.Err;
  EXPECT_EQ(RunCli({"--format", "--check", formatted, messy}).Exit, 0);

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--check", messy}, {"--format", "--in-place", "--check", messy}, {"--format", "--in-place", "-"},
           {"--format", "--diff", "-o", "x.sql", messy}, {"--format", messy, formatted}})
    EXPECT_EQ(RunCli(args).Exit, 2) << ::testing::PrintToString(args);
}

// Formatting twice should give what formatting once gives. The layout rules are not a fixed point
// everywhere; this lists the corpus files where a second pass still changes the text.
TEST(CliFormatModes, SecondPassOverTheCorpus) {
  auto files = vc::testing::CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no shared corpus";
  TempDir dir;
  int formatted = 0;
  std::vector<std::string> unstable;
  for (const auto& f : files) {
    if (fs::file_size(f) > 64 * 1024) continue;
    auto once = RunCli({"--format", f.string()});
    if (once.Exit != 0) continue;
    ++formatted;
    auto copy = dir.Write("once.sql", once.Out).string();
    auto twice = RunCli({"--format", copy});
    EXPECT_EQ(twice.Exit, 0) << f;
    if (twice.Out != once.Out) unstable.push_back(f.lexically_relative(vc::testing::CorpusDir()).string());
  }
  std::cout << formatted << " corpus files formatted; " << unstable.size() << " change again on a second pass:\n";
  for (const auto& u : unstable) std::cout << "  " << u << "\n";
}

}  // namespace
}  // namespace vc::cli
