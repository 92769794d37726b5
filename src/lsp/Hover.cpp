#include "lsp/Hover.h"

#include <algorithm>

#include "lsp/TokenScan.h"
#include "parse/Language.h"
#include "util/OxStrings.h"

namespace vc::lsp {

namespace {

// A code span that holds any text: the fence is longer than any run of backticks in it.
std::string Code(std::string_view text) {
  size_t longest = 0, run = 0;
  for (char c : text) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  std::string fence(longest + 1, '`');
  bool pad = !text.empty() && (text.front() == '`' || text.back() == '`');
  return fence + (pad ? " " : "") + std::string(text) + (pad ? " " : "") + fence;
}

}  // namespace

std::optional<TKeywordAt> KeywordAt(std::string_view text, size_t offset, const TLanguage& language,
                                    const std::atomic<bool>* cancel) {
  std::optional<TKeywordAt> found;
  ScanTokens(text, language, cancel, [&](const TScannedToken& t) {
    if (t.Start > offset) return false;
    if (offset >= t.End) return true;
    if (t.IsWord() && language.Keywords().Find(t.Text)) {
      found = TKeywordAt{t.Start, t.End, AsciiUppercase(t.Text)};
    }
    return false;
  });
  return found;
}

std::string KeywordHover(const TKeywordAt& keyword, const TLanguage& language, bool markdown) {
  if (markdown) return Code(keyword.Keyword) + " is a keyword of " + language.DisplayName() + ".";
  return keyword.Keyword + " is a keyword of " + language.DisplayName() + ".";
}

std::string ErrorHover(const TErrorRecord& error, bool markdown) {
  std::string text = markdown ? "**Syntax error** (vantorel)\n\n" : "Syntax error (vantorel)\n\n";
  // What was found; the names follow in full.
  size_t expected = error.Message.find(", expected");
  text += error.Expected.empty() || expected == std::string::npos ? error.Message : error.Message.substr(0, expected);
  if (error.Expected.empty()) return text;
  text += "\n\nExpected one of " + std::to_string(error.Expected.size()) + ":";
  for (size_t i = 0; i < error.Expected.size(); ++i) {
    text += ' ';
    text += markdown ? Code(error.Expected[i]) : std::string(error.Expected[i]);
  }
  return text;
}

}  // namespace vc::lsp
