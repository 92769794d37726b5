#include <gtest/gtest.h>

#include "lsp/Positions.h"
#include "lsp/TextDocument.h"

namespace vc::lsp {
namespace {

constexpr auto U8 = TPositionEncoding::Utf8;
constexpr auto U16 = TPositionEncoding::Utf16;
constexpr auto U32 = TPositionEncoding::Utf32;

// "é" is 2 bytes and one UTF-16 unit, "€" 3 bytes and one unit, "😀" 4 bytes and two units.
const std::string kText = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z\r\nx\ry\n";

TEST(Positions, CharactersCountTheNegotiatedUnits) {
  TLineIndex lines(kText);
  ASSERT_EQ(lines.LineCount(), 4u);  // CR LF, a lone CR and LF all end lines
  struct Case {
    size_t Offset;
    TPosition Utf8, Utf16, Utf32;
  } cases[] = {
      {0, {0, 0}, {0, 0}, {0, 0}},
      {1, {0, 1}, {0, 1}, {0, 1}},     // before é
      {3, {0, 3}, {0, 2}, {0, 2}},     // before €
      {6, {0, 6}, {0, 3}, {0, 3}},     // before 😀
      {10, {0, 10}, {0, 5}, {0, 4}},   // before z
      {11, {0, 11}, {0, 6}, {0, 5}},   // the line's end
      {13, {1, 0}, {1, 0}, {1, 0}},    // x, after CR LF
      {15, {2, 0}, {2, 0}, {2, 0}},    // y, after a lone CR
      {17, {3, 0}, {3, 0}, {3, 0}},    // the text's end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Offset);
    EXPECT_EQ(lines.Position(kText, c.Offset, U8), c.Utf8);
    EXPECT_EQ(lines.Position(kText, c.Offset, U16), c.Utf16);
    EXPECT_EQ(lines.Position(kText, c.Offset, U32), c.Utf32);
    EXPECT_EQ(lines.Offset(kText, c.Utf8, U8), c.Offset);
    EXPECT_EQ(lines.Offset(kText, c.Utf16, U16), c.Offset);
    EXPECT_EQ(lines.Offset(kText, c.Utf32, U32), c.Offset);
  }
}

TEST(Positions, OutOfRangePositionsAreClampedNeverSplitACharacter) {
  TLineIndex lines(kText);
  EXPECT_EQ(lines.Offset(kText, {0, 99}, U16), 11u);     // beyond the line: its end, not the next line
  EXPECT_EQ(lines.Offset(kText, {99, 0}, U16), kText.size());
  EXPECT_EQ(lines.Offset(kText, {-1, -5}, U16), 0u);
  EXPECT_EQ(lines.Offset(kText, {0, 4}, U16), 6u);       // inside 😀's surrogate pair: its start
  EXPECT_EQ(lines.Offset(kText, {0, 2}, U8), 1u);        // inside é's bytes: its start
  EXPECT_EQ(lines.Position(kText, 12, U16), (TPosition{0, 6}));  // between CR and LF: the line's end
  EXPECT_EQ(lines.Position(kText, 999, U16), (TPosition{3, 0}));
  TLineIndex empty("");
  EXPECT_EQ(empty.Offset("", {3, 3}, U16), 0u);
  EXPECT_EQ(empty.Position("", 0, U16), (TPosition{0, 0}));
}

TEST(Positions, CheckerLinesEndAtLfAndCountBytesAfterAByteOrderMark) {
  std::string text = "\xEF\xBB\xBF" "ab\r\ncd\n";
  TEngineLines lines(text);
  EXPECT_EQ(lines.Offset(1, 1), 3u);
  EXPECT_EQ(lines.Offset(1, 3), 5u);  // the CR: the checker's lines keep it
  EXPECT_EQ(lines.Offset(2, 2), 8u);
  EXPECT_EQ(lines.Offset(3, 1), text.size());
  EXPECT_EQ(lines.Offset(9, 9), text.size());
}

TEST(TextDocument, EditsReplaceRangesAndLeaveSnapshotsAlone) {
  TTextDocument document("SELECT 1;\nSELECT 2;\n");
  auto before = document.Snapshot();
  document.Replace(document.Offset({1, 7}, U16), document.Offset({1, 8}, U16), "42");
  EXPECT_EQ(document.Text(), "SELECT 1;\nSELECT 42;\n");
  EXPECT_EQ(*before, "SELECT 1;\nSELECT 2;\n");
  before.reset();
  document.Replace(0, 6, "select\r\n");  // changes in place now, and the lines follow
  EXPECT_EQ(document.Lines().LineCount(), 4u);
  EXPECT_EQ(document.Position(document.Text().find("1;"), U16), (TPosition{1, 1}));
  document.Replace(50, 10, "!");  // reversed and beyond the end: appended
  EXPECT_EQ(document.Text().back(), '!');
}

}  // namespace
}  // namespace vc::lsp
