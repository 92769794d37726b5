#include "util/OxMiscFunctions.h"

#include "util/OxStrings.h"

namespace vc {

namespace {

struct SwitchFlagName {
  std::string_view Name;
  uint32_t Flags;
};

constexpr SwitchFlagName kSwitchFlagNames[] = {
    {"format", 0x1},         {"obfuscate", 0x2},       {"space", 0xC},
    {"addspace", 0x4},       {"removespace", 0x8},     {"return", 0x30},
    {"addreturn", 0x10},     {"removereturn", 0x20},   {"add", 0x14},
    {"remove", 0x28},        {"align", 0x7C0},         {"aligndef", 0x1C0},
    {"alignfn", 0x240},      {"alignvars", 0x40},      {"alignconst", 0x80},
    {"aligntypedef", 0x100}, {"aligncomment", 0x400},  {"alignassign", 0x200},
    {"indent", 0x2000},      {"caps", 0x1800},         {"capsreservedwords", 0x800},
    {"capsspecificword", 0x1000}, {"linebreaking", 0x4000}, {"blockstyle", 0x8000},
    {"warnings", 0x10000},   {"findreplace", 0x20000}, {"findreplaceuses", 0x40000},
    {"reovecomments", 0x80000},
};

}  // namespace

bool StrToBoolean(std::string_view text) {
  if (text == "1") return true;
  if (text == "0") return false;
  for (const char* w : {"true", "yes", "t", "y"})
    if (SameTextIgnoreCase(text, w)) return true;
  for (const char* w : {"false", "no", "f", "n"})
    if (SameTextIgnoreCase(text, w)) return false;
  throw EConvertError("StrToBoolean Error");
}

bool TextToBoolean(std::string_view text) {
  if (SameTextIgnoreCase(text, "on")) return true;
  if (SameTextIgnoreCase(text, "off")) return false;
  return StrToBoolean(text);
}

TSwitchComment ParseSwitchComment(std::string_view original) {
  std::string text(original);
  if (text == "{(*}") text = "//zar:format=off";
  else if (text == "{*)}") text = "//zar:format=on";

  TSwitchComment result;
  if (!SameTextIgnoreCase(LeftPart(text, 6), "//zar:")) return result;
  result.IsSwitch = true;

  std::string rest = TrimBlanks(TailFrom(text, 7));
  std::string name = TrimBlanks(PartBefore("=", rest));
  std::string value = TrimBlanks(PartAfter("=", rest));
  if (name.empty() || value.empty()) {
    result.Error = "Comment " + Quoted(text) + " has prefix but cannot be parsed";
    return result;
  }
  result.TurnOn = TextToBoolean(value);
  if (SameTextIgnoreCase(name, "all")) {
    result.Flags = AllSwitchFlags;
    return result;
  }
  for (const auto& row : kSwitchFlagNames) {
    if (SameTextIgnoreCase(name, row.Name)) {
      result.Flags = row.Flags;
      return result;
    }
  }
  result.Error = "In comment " + Quoted(text) + " , " + " setting " + Quoted(name) + " is not known";
  return result;
}

}  // namespace vc
