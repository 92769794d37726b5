#include <gtest/gtest.h>

#include "util/OxMiscFunctions.h"

namespace vc {
namespace {

struct SwitchCase {
  const char* text;
  bool isSwitch;
  uint32_t flags;
  bool turnOn;
  const char* error;
};

TEST(SwitchComment, Cases) {
  const SwitchCase cases[] = {
      {"//ZAR: Space = Off", true, 0xC, false, ""},
      {"//zar:format", true, 0, false, "Comment \"//zar:format\" has prefix but cannot be parsed"},
      {"//zar:=on", true, 0, false, "Comment \"//zar:=on\" has prefix but cannot be parsed"},
      {"//zar:bogus=on", true, 0, true,
       "In comment \"//zar:bogus=on\" ,  setting \"bogus\" is not known"},
      {"//zar:reovecomments=on", true, 0x80000, true, ""},
      {"//zar:removecomments=on", true, 0, true,
       "In comment \"//zar:removecomments=on\" ,  setting \"removecomments\" is not known"},
      {"//zar:ALL=yes", true, 0xFFFFFF, true, ""},
      {"{(*}", true, 0x1, false, ""},
      {"{*)}", true, 0x1, true, ""},
      {"-- //zar:format=off", false, 0, false, ""},
      {"/* //zar:format=off */", false, 0, false, ""},
  };
  for (const auto& c : cases) {
    TSwitchComment r = ParseSwitchComment(c.text);
    EXPECT_EQ(r.IsSwitch, c.isSwitch) << c.text;
    EXPECT_EQ(r.Flags, c.flags) << c.text;
    EXPECT_EQ(r.TurnOn, c.turnOn) << c.text;
    EXPECT_EQ(r.Error, c.error) << c.text;
  }
}

TEST(SwitchComment, NonBooleanValueRaises) {
  try {
    ParseSwitchComment("//zar:space=maybe");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "StrToBoolean Error");
  }
}

TEST(SwitchComment, BooleanWords) {
  for (const char* w : {"1", "true", "YES", "t", "Y", "on", "ON"}) EXPECT_TRUE(TextToBoolean(w)) << w;
  for (const char* w : {"0", "false", "No", "f", "n", "off"}) EXPECT_FALSE(TextToBoolean(w)) << w;
  EXPECT_THROW(StrToBoolean("on"), EConvertError);
  EXPECT_THROW(StrToBoolean(""), EConvertError);
}

}  // namespace
}  // namespace vc
