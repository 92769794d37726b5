#include <gtest/gtest.h>

#include "util/OxStrings.h"

namespace vc {
namespace {

TEST(Strings, Helpers) {
  EXPECT_EQ(RepeatText("ab", 3), "ababab");
  EXPECT_EQ(RepeatText("ab", 0), "");
  EXPECT_EQ(RepeatText("ab", -2), "");
  EXPECT_EQ(LeftPart("abcdef", 3), "abc");
  EXPECT_EQ(LeftPart("ab", 6), "ab");
  EXPECT_EQ(TailFrom("abcdef", 3), "cdef");
  EXPECT_EQ(TailFrom("abc", 7), "");
  EXPECT_EQ(PartBefore("=", "a=b=c"), "a");
  EXPECT_EQ(PartBefore("=", "abc"), "abc");
  EXPECT_EQ(PartAfter("=", "a=b=c"), "b=c");
  EXPECT_EQ(PartAfter("=", "abc"), "");
  EXPECT_EQ(Quoted("x"), "\"x\"");
}

// Only the 52 ASCII letters change case: the characters beside their ranges, digits, '_' and
// the bytes of other characters (UTF-8 or a single-byte code page) stay as they are, in any locale.
TEST(Strings, AsciiCaseChangesLettersOnly) {
  const std::string others = "@[`{09_$# \xC3\xA9\xE9\xFF\x80";
  EXPECT_EQ(AsciiUppercase("select Az" + others), "SELECT AZ" + others);
  EXPECT_EQ(AsciiLowercase("SELECT aZ" + others), "select az" + others);
  EXPECT_TRUE(SameTextIgnoreCase("Select" + others, "sELECT" + others));
  EXPECT_FALSE(SameTextIgnoreCase("@", "`"));
  EXPECT_FALSE(SameTextIgnoreCase("[", "{"));
  EXPECT_FALSE(SameTextIgnoreCase("\xE9", "\xC9"));
  EXPECT_FALSE(SameTextIgnoreCase("ab", "abc"));
}

}  // namespace
}  // namespace vc
