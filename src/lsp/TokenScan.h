// The tokens of a text with their byte ranges, comments and blanks included: what the outline and
// hover read. Runs on worker threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vc {
class TLanguage;
}

namespace vc::lsp {

struct TScannedToken {
  size_t Start = 0;  // byte offsets in the text
  size_t End = 0;
  std::string_view Text;  // the source bytes [Start, End)
  int Code = 0;           // the language's token code
  uint8_t Type = 0;       // the token type (TokenType in OxTokens.h)
  bool IsComment() const;
  bool IsSolid() const;   // neither a comment, a blank nor a line end
  bool IsWord() const;    // starts with a letter: a keyword or a plain name
};

// A word in ASCII capitals, as keyword lists are written.
inline bool OneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (w == word) return true;
  return false;
}

// A word between CREATE and the kind of object that only modifies it (OR REPLACE, GLOBAL
// TEMPORARY, UNIQUE, IF NOT EXISTS, ...), in capitals.
bool IsCreateModifier(std::string_view word);

// Calls `visit` for every token in order; stops early when it returns false or `cancel` is set.
// False when the scan stopped early.
bool ScanTokens(std::string_view text, const TLanguage& language, const std::atomic<bool>* cancel,
                const std::function<bool(const TScannedToken&)>& visit);

}  // namespace vc::lsp
