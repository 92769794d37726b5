#include <gtest/gtest.h>

#include <filesystem>

#include "parse/OxParseTreeNodeType.h"
#include "parse/OxTokenUtils.h"
#include "process/Korvex.h"
#include "readwrite/OxStringsWriter.h"
#include "settings/OxSetting.h"
#include <tuple>
#include "process/align/AlignProcesses.h"
#include "support/TempDir.h"
#include "util/MessageSink.h"

namespace vc {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(VC_TEST_DATA_DIR).parent_path() / "process" / "data" / "format";

std::string ToCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The formatted text as lines joined with LF.
std::string Format(const std::string& input) {
  TKorvex k;
  k.SqlBytes = input;
  int32_t result = k.Parse();
  EXPECT_EQ(result, 0) << k.FailureText << (k.SyntaxErrors.empty() ? "" : k.SyntaxErrors[0].Message);
  std::string out;
  for (const auto& line : k.OutputText) out += line + "\n";
  return out;
}

std::vector<fs::path> Fixtures() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kData))
    if (e.path().extension() == ".sql") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Every fixture NAME.sql has NAME.expected (LF line ends) and may have NAME.crlf.expected (the same
// input with CR LF line ends).
TEST(FormatGolden, Fixtures) {
  auto files = Fixtures();
  ASSERT_FALSE(files.empty());
  for (const auto& sql : files) {
    std::string input = testing::ReadFile(sql.string());
    fs::path expected = sql;
    expected.replace_extension(".expected");
    EXPECT_EQ(Format(input), testing::ReadFile(expected.string())) << sql.filename();
    fs::path crlf = sql;
    crlf.replace_extension(".crlf.expected");
    if (fs::exists(crlf)) {
      EXPECT_EQ(Format(ToCrLf(input)), testing::ReadFile(crlf.string())) << crlf.filename();
    }
  }
}

TEST(FormatGolden, LineMeasuringGivesWhatAWholeTreeRestampGives) {
  for (const auto& sql : Fixtures()) {
    for (bool crlf : {false, true}) {
      std::string input = testing::ReadFile(sql.string());
      if (crlf) input = ToCrLf(input);
      std::string fast = Format(input);
      TLineStartAligner::UseWholeTreeRestamp(true);
      std::string literal = Format(input);
      TLineStartAligner::UseWholeTreeRestamp(false);
      EXPECT_EQ(fast, literal) << sql.filename() << (crlf ? " (CR LF)" : "");
    }
  }
}

class TCountingSink : public TMessageSink {
 public:
  std::vector<std::string> Messages;
  void ShowMessage(const std::string& t) override { Messages.push_back(t); }
  void ShowError(const std::string& t) override { Messages.push_back(t); }
};

TEST(FormatGolden, BracketedSetOperationAsksMustBeSelect) {
  TCountingSink sink;
  SetMessageSink(&sink);
  Format("(select a from t)\nunion\n(select b from u)\n");
  SetMessageSink(nullptr);
  EXPECT_EQ(sink.Messages, std::vector<std::string>{"Must be select"});
}

TEST(FormatStage, OutputDestinations) {
  testing::TempDir dir;
  TKorvex checkOnly;
  checkOnly.CheckOnly = true;
  checkOnly.SqlBytes = std::string("select a from t");
  EXPECT_EQ(checkOnly.Parse(), 0);
  EXPECT_TRUE(checkOnly.OutputText.empty());

  TKorvex toFile;
  toFile.SqlBytes = std::string("select a from t");
  toFile.OutputFileName = (dir.Path() / "out.sql").string();
  EXPECT_EQ(toFile.Parse(), 0);
  EXPECT_EQ(testing::ReadFile(toFile.OutputFileName), "select a\r\nfrom t\r\n");

  TKorvex bare;
  bare.SqlBytes = std::string("select a from t");
  bare.OutputFileName = "format-stage-test-output.sql";
  EXPECT_EQ(bare.Parse(), 0);
  auto written = fs::path(VC_TEST_BINARY_DIR) / "format-stage-test-output.sql";
  EXPECT_TRUE(fs::exists(written));
  fs::remove(written);

  TKorvex unwritable;
  unwritable.SqlBytes = std::string("select a from t");
  unwritable.OutputFileName = "/dev/null/nope.sql";
  EXPECT_EQ(unwritable.Parse(), 1);
  ASSERT_EQ(unwritable.SyntaxErrors.size(), 1u);
  EXPECT_EQ(unwritable.SyntaxErrors[0].Line, 0);
}

}  // namespace
}  // namespace vc

namespace vc {
namespace {

// Runs a check with one setting changed for the duration.
template <class F>
std::string FormatWith(F&& change, const std::string& input) {
  TFormatSettings& s = GlobalFormatSettings();
  auto saved = std::make_tuple(s.Clarify->OnceOffs, s.Obfuscate->Enabled, s.Returns->ReturnChars);
  change(s);
  std::string out = Format(input);
  std::tie(s.Clarify->OnceOffs, s.Obfuscate->Enabled, s.Returns->ReturnChars) = saved;
  return out;
}

TEST(FormatStage, SettingsThatStopTheProcesses) {
  const std::string input = "-- head\nselect a ,\n b from t;\n";
  // No process runs: the trivia stay outside the tree and the tokens come out glued together.
  EXPECT_EQ(FormatWith([](TFormatSettings& s) { s.Clarify->OnceOffs = 2; }, input), "-- head\nselecta,bfromt;\n");
  EXPECT_EQ(FormatWith([](TFormatSettings& s) { s.Obfuscate->Enabled = true; }, input), "-- head\nselecta,bfromt;\n");
  // ReturnChars 1 rewrites every line break of the source as LF, each on its own.
  EXPECT_EQ(FormatWith([](TFormatSettings& s) { s.Returns->ReturnChars = 1; }, "select a\r\nfrom t\r\n"),
            Format("select a\n\nfrom t\n\n"));
}

TEST(FormatStage, WriterSplitsLinesAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitLines("a\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitLines("a\r\nb\rc\n"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  TStringsWriter w;
  TTreeArena arena;
  auto* root = NewNode(arena, ntExpression);
  root->AddChild(NewSourceToken(arena, "", tkWhiteSpace, 0, 0, -1, -1));
  w.TreeRoot = root;
  w.Lines = {"kept"};
  w.WriteTree();
  w.Close();
  EXPECT_TRUE(w.NothingWritten);
  EXPECT_EQ(w.Lines, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace vc
