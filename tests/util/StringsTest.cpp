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

}  // namespace
}  // namespace vc
