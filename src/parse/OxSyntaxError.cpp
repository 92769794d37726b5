#include "parse/OxSyntaxError.h"

#include <string_view>
#include <vector>

#include "parse/OxTokens.h"
#include "util/OxStrings.h"

namespace vc {

namespace {

constexpr size_t kMaxNames = 20;

// The common-token names in capitals, as messages write them, by common-token row.
const std::vector<std::string>& UpperCommonNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> upper;
    for (int i = 0; i < CommonTokenCount; ++i) {
      upper.push_back(AsciiUppercase(CommonTokens[i].Name));
    }
    return upper;
  }();
  return names;
}

}  // namespace

namespace {

// ";" leads an expected list when the state reduces on it: the statement may end there.
bool ReducesOnSemicolon(const TParseTables& tables, const TEntryRange& range) {
  for (int32_t i = range.First; i <= range.Last; ++i)
    if (tables.Actions[i].Token == ';' && tables.Actions[i].Action < 0) return true;
  return false;
}

// Whether a state takes a keyword only as a name: shifting it leads to a state that can only
// reduce it alone (to a name category), with nothing that would continue a phrase it starts.
bool TakenOnlyAsName(const TParseTables& tables, int state, int32_t token) {
  const TEntryRange& range = tables.ActionRanges[state];
  int32_t target = 0;
  for (int32_t i = range.First; i <= range.Last; ++i) {
    if (tables.Actions[i].Token == token) target = tables.Actions[i].Action;
  }
  if (target <= 0) return false;
  auto single = [&tables](int32_t action) { return action < 0 && tables.Rules[-action].Length == 1; };
  const TEntryRange& next = tables.ActionRanges[target];
  bool reduces = tables.DefaultReductions[target] != 0;
  if (reduces && !single(tables.DefaultReductions[target])) return false;
  for (int32_t i = next.First; i <= next.Last; ++i) {
    int32_t action = tables.Actions[i].Action;
    if (action == 0 && tables.Actions[i].Token == 0) continue;
    if (!single(action)) return false;
    reduces = true;
  }
  return reduces;
}

}  // namespace

TExpectedTokens ExpectedNamesOrTokens(const TParseTables& tables, int state) {
  const TEntryRange& range = tables.ActionRanges[state];
  bool takesName = false;
  for (int32_t i = range.First; i <= range.Last; ++i) takesName = takesName || tables.Actions[i].Token == IDENT;
  if (!takesName) return ExpectedTokens(tables, state);
  const auto& upperCommon = UpperCommonNames();
  TExpectedTokens out;
  out.Names.push_back(kExpectedName);
  if (ReducesOnSemicolon(tables, range)) out.Names.push_back(";");
  std::vector<std::string_view> keywords;
  for (int32_t i = range.First; i <= range.Last; ++i) {
    int32_t token = tables.Actions[i].Token;
    if (int row = CommonTokenRow(token); row >= 0) {
      out.Names.push_back(upperCommon[static_cast<size_t>(row)]);
    } else if (auto keyword = KeywordName(token); keyword && !TakenOnlyAsName(tables, state, token)) {
      keywords.push_back(*keyword);
    }
  }
  out.Names.insert(out.Names.end(), keywords.begin(), keywords.end());
  for (size_t i = 0; i < out.Names.size() && i < kMaxNames; ++i) (out.Message += out.Names[i]) += ' ';
  if (out.Names.size() > kMaxNames) out.Message += "...";
  return out;
}

TExpectedTokens ExpectedTokens(const TParseTables& tables, int state) {
  const TEntryRange& range = tables.ActionRanges[state];
  const auto& upperCommon = UpperCommonNames();
  std::vector<std::string_view> common;
  std::vector<std::string_view> keywords;
  if (ReducesOnSemicolon(tables, range)) common.push_back(";");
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
