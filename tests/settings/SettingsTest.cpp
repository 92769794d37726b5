#include <gtest/gtest.h>

#include <filesystem>

#include "settings/OxSetting.h"
#include "support/TempDir.h"
#include "util/MessageSink.h"

namespace vc {
namespace {

class TRecordingSink : public TMessageSink {
 public:
  std::vector<std::string> Messages;
  void ShowMessage(const std::string& t) override { Messages.push_back(t); }
  void ShowError(const std::string& t) override { Messages.push_back("error: " + t); }
};

TEST(Settings, EmbeddedTextGivesTheEmbeddedValues) {
  EXPECT_EQ(EmbeddedDefaultSettings().size(), 4266u);
  TFormatSettings& s = GlobalFormatSettings();
  EXPECT_EQ(s.WriteVersion, "2.0 Beta 12");
  EXPECT_EQ(s.Description, "Default format settings file");
  EXPECT_DOUBLE_EQ(s.WriteDateTime, 38026.9050025231);
  EXPECT_FALSE(s.Obfuscate->Enabled);
  EXPECT_EQ(s.Clarify->OnceOffs, 0);
  EXPECT_EQ(s.Spaces->SpacesPerTab, 12);
  EXPECT_TRUE(s.Spaces->FixSpacing);
  EXPECT_TRUE(s.Spaces->UseMaxSpacesInCode);  // its absent value is false
  EXPECT_EQ(s.Spaces->MaxSpacesInCode, 2);
  EXPECT_TRUE(s.Returns->RemoveBadReturns);
  EXPECT_TRUE(s.Returns->AddGoodReturns);
  EXPECT_FALSE(s.Returns->RemoveExpressionReturns);
  EXPECT_TRUE(s.Returns->RemoveProcedureDefReturns);
  EXPECT_TRUE(s.Returns->RemoveVarBlankLines);
  EXPECT_EQ(s.Returns->Block, 0);
  EXPECT_EQ(s.Returns->EndElse, 0);
  EXPECT_EQ(s.Returns->ReturnChars, 0);
  EXPECT_EQ(s.Returns->MaxConsecutiveBlankLines, 4);
  EXPECT_EQ(s.Align->MinColumn, 2);
  EXPECT_EQ(s.Align->MaxColumn, 60);
  EXPECT_EQ(s.Align->MaxVariance, 50);
  EXPECT_EQ(s.Align->MaxUnalignedStatements, 10);
  EXPECT_TRUE(s.Align->AlignComment);
  EXPECT_EQ(s.SpecificWordCaps->Words, (TStrings{"ActivePage", "AnsiCompareStr"}));
  EXPECT_EQ(s.UnitNameCaps->Words, (TStrings{"ActnColorMaps", "ActnCtrls"}));
  EXPECT_EQ(s.PreProcessor->DefinedSymbols, (TStrings{"MSWINDOWS", "VANTOREL10"}));
  EXPECT_TRUE(s.PreProcessor->DefinedOptions.empty());
  EXPECT_TRUE(s.Replace->Words.empty());
  EXPECT_FALSE(s.Comments->RemoveEmptyDoubleSlashComments);
  EXPECT_TRUE(s.WriteOnExit);
  EXPECT_FALSE(s.Dirty);
}

TEST(Settings, ReaderFindsTagsAndConvertsValues) {
  TSettingsInputString in(
      "<root><replace> x </replace><N> TRUE </N><E></E><B> no </B><Z>  </Z><L> a, , b, </L>"
      "<D> 1.5 </D><Bad> 12x </Bad><Late></Late2></Late></root>");
  EXPECT_TRUE(in.HasTag("Replace"));
  EXPECT_EQ(in.GetValue("REPLACE"), "x");
  EXPECT_EQ(in.GetValue("N", 7), 1);
  EXPECT_EQ(in.GetValue("E", 7), 7);
  EXPECT_EQ(in.GetValue("Missing", 7), 7);
  EXPECT_FALSE(in.GetValue("B", true));
  EXPECT_FALSE(in.GetValue("Z", true));
  EXPECT_TRUE(in.GetValue("Missing", true));
  EXPECT_DOUBLE_EQ(in.GetValue("D", 0.0), 1.5);
  TStrings list{"kept"};
  EXPECT_TRUE(in.GetValue("L", list));
  EXPECT_EQ(list, (TStrings{"a", "b"}));
  TStrings untouched{"kept"};
  EXPECT_FALSE(in.GetValue("Nope", untouched));
  EXPECT_EQ(untouched, TStrings{"kept"});
  try {
    in.GetValue("Bad", 0);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Could not read integer setting\r\nname: Bad\r\nvalue: 12x\r\n", 0), 0u);
  }
  EXPECT_THROW(in.GetValue("E", 0.0), std::runtime_error);  // an empty float does not convert
  EXPECT_FALSE(TSettingsInputString("<a></b></a><b>").HasTag("b"));  // closing tag first
}

TEST(Settings, ReplaceEntriesAndMissingParts) {
  TRecordingSink sink;
  SetMessageSink(&sink);
  TFormatSettings s;
  TSettingsInputString partial(
      "<RovaCodeFormatSettings><Replace><Enabled> True </Enabled>"
      "<Words> a;b, c;, d, e;f;g </Words></Replace></RovaCodeFormatSettings>");
  s.Clarify->OnceOffs = 2;
  s.ReadFromStream(partial);
  EXPECT_EQ(s.Replace->FindWords, (TStrings{"a", "e"}));
  EXPECT_EQ(s.Replace->ReplaceWords, (TStrings{"b", "f;g"}));
  EXPECT_EQ(s.Clarify->OnceOffs, 2);  // the Clarify section was missing
  EXPECT_EQ(sink.Messages.size(), 11u);
  EXPECT_EQ(sink.Messages[0], "Skipping section Obfuscate as it was not found");

  sink.Messages.clear();
  TSettingsInputString none("nothing here");
  s.ReadFromStream(none);
  EXPECT_EQ(sink.Messages, (std::vector<std::string>{"No settings found"}));
  SetMessageSink(nullptr);
}

TEST(Settings, WriterFormat) {
  testing::TempDir dir;
  auto path = (dir.Path() / "out.txt").string();
  {
    TSettingsStreamOutput out(path);
    out.OpenSection("Root");
    out.Write("Enabled", true);
    out.Write("List", TStrings{"a", "", "b"});
    out.CloseSection("Root");
  }
  EXPECT_EQ(testing::ReadFile(path), "<Root>\r\n    <Enabled> True </Enabled>\r\n    <List> a, , b </List>\r\n</Root>\r\n");

  // A whole settings object reads back what it wrote.
  {
    TSettingsStreamOutput out(path);
    GlobalFormatSettings().WriteToStream(out);
  }
  TSettingsInputString back(testing::ReadFile(path));
  TFormatSettings copy;
  copy.ReadFromStream(back);
  EXPECT_EQ(copy.Align->MaxVariance, 50);
  EXPECT_EQ(copy.PreProcessor->DefinedSymbols, GlobalFormatSettings().PreProcessor->DefinedSymbols);
  EXPECT_EQ(copy.WriteVersion, "0.1");
}

}  // namespace
}  // namespace vc
