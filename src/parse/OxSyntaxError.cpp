#include "parse/OxSyntaxError.h"

#include <string_view>
#include <vector>

#include "parse/OxTokens.h"

namespace vc {

namespace {

constexpr size_t kMaxNames = 20;

void AppendUpper(std::string& out, std::string_view name) {
  for (char c : name) out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  out += ' ';
}

}  // namespace

std::string SyntaxErrorMessage(const TParseTables& tables, int state) {
  const TEntryRange& range = tables.ActionRanges[state];
  std::vector<std::string_view> common;
  std::vector<std::string_view> keywords;

  for (int32_t i = range.First; i <= range.Last; ++i) {
    if (tables.Actions[i].Token == ';' && tables.Actions[i].Action < 0) {
      common.push_back(";");
      break;
    }
  }
  for (int32_t i = range.First; i <= range.Last && common.size() < kMaxNames; ++i) {
    int32_t token = tables.Actions[i].Token;
    if (auto name = CommonTokenName(token)) {
      common.push_back(*name);
    } else if (auto keyword = KeywordName(token)) {
      if (keywords.size() < kMaxNames) keywords.push_back(*keyword);
    }
  }
  if (common.empty() && keywords.empty()) return "Unknown";

  std::string message;
  size_t written = 0;
  for (auto name : common) {
    AppendUpper(message, name);
    ++written;
  }
  for (auto name : keywords) {
    if (written >= kMaxNames) break;
    AppendUpper(message, name);
    ++written;
  }
  if (common.size() + keywords.size() > kMaxNames) message += "...";
  return message;
}

std::vector<std::string> ExpectedTokenNames(const TParseTables& tables, int state) {
  const TEntryRange& range = tables.ActionRanges[state];
  std::vector<std::string> common;
  std::vector<std::string> keywords;
  auto upper = [](std::string_view name) {
    std::string s;
    AppendUpper(s, name);
    s.pop_back();
    return s;
  };
  for (int32_t i = range.First; i <= range.Last; ++i) {
    if (tables.Actions[i].Token == ';' && tables.Actions[i].Action < 0) {
      common.push_back(";");
      break;
    }
  }
  for (int32_t i = range.First; i <= range.Last; ++i) {
    int32_t token = tables.Actions[i].Token;
    if (auto name = CommonTokenName(token)) common.push_back(upper(*name));
    else if (auto keyword = KeywordName(token)) keywords.push_back(upper(*keyword));
  }
  common.insert(common.end(), keywords.begin(), keywords.end());
  return common;
}

}  // namespace vc
