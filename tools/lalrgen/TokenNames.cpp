#include "TokenNames.h"

#include "parse/OxTokens.h"

namespace lalrgen {

int ResolveTokenName(const std::string& name) {
  if (name.size() == 3 && name.front() == '\'' && name.back() == '\'') return static_cast<unsigned char>(name[1]);
#define X(tokenName, code) \
  if (name == #tokenName) return code;
#include "parse/TokenCodes.def"
#undef X
  // The script runner's command-line words: SP_NAME.
  if (name.rfind("SP_", 0) == 0) {
    for (int i = 0; i < vc::SqlPlusWordCount; ++i)
      if (vc::SqlPlusWords[i].Name == name.substr(3)) return vc::SqlPlusWords[i].Code;
    return -1;
  }
  for (char c : name)
    if (c >= 'a' && c <= 'z') return -1;  // keywords are written as the table spells them
  if (auto code = vc::AnyKeywordCode(name)) return *code;
  return -1;
}

std::string TokenDisplayName(int code) { return vc::TokenCodeName(code); }

bool NodeTypeExists(const std::string& name) {
#define X(value, enumerator, display) \
  if ("nt" + name == #enumerator) return true;
#define Y(value, display)
#include "parse/NodeTypes.def"
#undef X
#undef Y
  return false;
}

}  // namespace lalrgen
