#include <gtest/gtest.h>

#include <filesystem>

#include "process/ExecutablePath.h"
#include "process/Korvex.h"
#include "support/TempDir.h"
#include "util/Assertion.h"

namespace vc {
namespace {

TEST(Korvex, BareNameIsLookedUpNextToTheExecutable) {
  TKorvex k;
  k.SqlFileName = "Untitled";
  EXPECT_EQ(k.Parse(), 1);
  ASSERT_EQ(k.SyntaxErrors.size(), 1u);
  EXPECT_EQ(k.SyntaxErrors[0].Message, "Untitled does not exists!");
  EXPECT_EQ(k.SyntaxErrors[0].Line, 0);
  EXPECT_EQ(k.SyntaxErrors[0].Column, 0);
  EXPECT_EQ(k.SyntaxErrors[0].TokenText, "");
  EXPECT_EQ(k.SqlFileDir, ExecutableDir());

  auto beside = std::filesystem::path(ExecutableDir()) / "korvex-test-beside.sql";
  std::ofstream(beside) << "SELECT 1 FROM dual";
  TKorvex found;
  found.SqlFileName = "korvex-test-beside.sql";
  EXPECT_EQ(found.Parse(), 0);
  std::filesystem::remove(beside);
}

TEST(Korvex, InputsAndResults) {
  testing::TempDir dir;
  {
    TKorvex k;
    k.SqlFileName = dir.Write("empty.sql", "").string();
    EXPECT_EQ(k.Parse(), 0);
    EXPECT_TRUE(k.SyntaxErrors.empty());
  }
  {
    TKorvex k;
    EXPECT_EQ(k.Parse(), 1);
    ASSERT_EQ(k.SyntaxErrors.size(), 1u);
    EXPECT_EQ(k.SyntaxErrors[0].Message, "No sql statement!");
  }
  {
    TKorvex k;
    k.SqlFileName = dir.Write("two.sql", "SELECT a b c FROM t;\n\nFROM x;\n").string();
    EXPECT_EQ(k.Parse(), 2);
    ASSERT_EQ(k.SyntaxErrors.size(), 2u);
    EXPECT_EQ(k.ErrorCount, 2);
    EXPECT_EQ(k.SyntaxErrors[0].TokenText, "c");
    EXPECT_EQ(k.SyntaxErrors[1].TokenText, "FROM");
    EXPECT_EQ(k.SyntaxErrors[1].Line, 3);
    EXPECT_EQ(k.SyntaxErrors[1].Column, 1);
  }
  {
    TKorvex k;
    k.SqlText = {"SELECT a", "  FROM t", "  WHERE"};
    EXPECT_EQ(k.Parse(), 1);
    ASSERT_EQ(k.SyntaxErrors.size(), 1u);
    EXPECT_EQ(k.SyntaxErrors[0].Line, 3);  // the lines were joined with CR LF
  }
  {
    TKorvex k;
    k.CheckOnly = true;
    k.SqlFileName = dir.Write("ok.sql", "SELECT 1 FROM dual;").string();
    EXPECT_EQ(k.Parse(), 0);
    EXPECT_TRUE(k.OutputText.empty());
  }
  {
    TKorvex k;
    k.SqlFileName = dir.Path().string();  // a folder is not a file
    EXPECT_EQ(k.Parse(), 1);
    EXPECT_EQ(k.SyntaxErrors[0].Message, dir.Path().string() + " does not exists!");
  }
}

TEST(Korvex, ColumnIsNeverNegative) {
  TKorvex k;
  k.SqlBytes = std::string("a\n\n\nb");  // the line-break tokens carry columns below 1
  EXPECT_EQ(k.Parse(), 1);
  ASSERT_EQ(k.SyntaxErrors.size(), 1u);
  EXPECT_GE(k.SyntaxErrors[0].Column, 0);
}

// A formatting stage that fails: the syntax check completed, so the file is not reported as
// unchecked.
class TFailingFormat : public TKorvex {
 public:
  void RunProcesses() override { throw std::runtime_error("formatter broke"); }
};

TEST(Korvex, FormattingFailureIsNotAnIncompleteCheck) {
  TFailingFormat k;
  k.SqlBytes = std::string("SELECT 1 FROM dual");
  EXPECT_EQ(k.Parse(), -1);
  EXPECT_TRUE(k.ParseFailed);
  EXPECT_FALSE(k.CheckIncomplete);
  EXPECT_TRUE(k.SyntaxErrors.empty());
}

TEST(Korvex, AbstractOperationsAssert) {
  class TBare : public TConverter {
   public:
    TBare() : TConverter(std::make_unique<TCodeWriter>()) {}
  } bare;
  try {
    bare.Convert();
    FAIL();
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message, "TConverter Must override TConverter.Convert");
    EXPECT_EQ(e.Location, "Process/CustomKorvex");
  }
  EXPECT_THROW(bare.OriginalFileName(), EAssertionFailed);
}

}  // namespace
}  // namespace vc
