#include "parse/OxSyntaxError.h"

#include <string_view>
#include <vector>

#include "parse/OxTokens.h"

namespace vc {

namespace {

constexpr size_t kMaxNames = 20;

// The common-token names in capitals, as messages write them, by common-token row.
const std::vector<std::string>& UpperCommonNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> upper;
    for (int i = 0; i < CommonTokenCount; ++i) {
      std::string s(CommonTokens[i].Name);
      for (char& c : s) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
      upper.push_back(s);
    }
    return upper;
  }();
  return names;
}

}  // namespace

TExpectedTokens ExpectedTokens(const TParseTables& tables, int state) {
  const TEntryRange& range = tables.ActionRanges[state];
  const auto& upperCommon = UpperCommonNames();
  std::vector<std::string_view> common;
  std::vector<std::string_view> keywords;
  for (int32_t i = range.First; i <= range.Last; ++i) {
    if (tables.Actions[i].Token == ';' && tables.Actions[i].Action < 0) {
      common.push_back(";");
      break;
    }
  }
  // The message names what a scan of the entries finds until it has 20 common names: those
  // common names and at most 20 of the keywords met on the way.
  size_t messageCommon = common.size(), messageKeywords = 0;
  for (int32_t i = range.First; i <= range.Last; ++i) {
    int32_t token = tables.Actions[i].Token;
    bool scanned = messageCommon < kMaxNames;
    if (int row = CommonTokenRow(token); row >= 0) {
      common.push_back(upperCommon[static_cast<size_t>(row)]);
      if (scanned) ++messageCommon;
    } else if (auto keyword = KeywordName(token)) {
      keywords.push_back(*keyword);
      if (scanned && messageKeywords < kMaxNames) ++messageKeywords;
    }
  }
  TExpectedTokens out;
  if (messageCommon + messageKeywords == 0) {
    out.Message = "Unknown";
  } else {
    size_t written = 0;
    for (size_t i = 0; i < messageCommon; ++i, ++written) (out.Message += common[i]) += ' ';
    for (size_t i = 0; i < messageKeywords && written < kMaxNames; ++i, ++written) (out.Message += keywords[i]) += ' ';
    if (messageCommon + messageKeywords > kMaxNames) out.Message += "...";
  }
  out.Names = std::move(common);
  out.Names.insert(out.Names.end(), keywords.begin(), keywords.end());
  return out;
}

}  // namespace vc
