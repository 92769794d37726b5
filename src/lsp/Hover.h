// What hovering shows: the whole of an error (every expected token, where the diagnostic's
// message stops at twenty), or what a keyword is. The keyword lookup runs on worker threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lsp/Check.h"

namespace vc {
class TLanguage;
}

namespace vc::lsp {

struct TKeywordAt {
  size_t Start = 0;
  size_t End = 0;
  std::string Keyword;  // in capitals
};

// The keyword of the language whose token covers the byte offset, if that token is one.
std::optional<TKeywordAt> KeywordAt(std::string_view text, size_t offset, const TLanguage& language,
                                    const std::atomic<bool>* cancel);

std::string KeywordHover(const TKeywordAt& keyword, const TLanguage& language, bool markdown);
std::string ErrorHover(const TErrorRecord& error, bool markdown);

}  // namespace vc::lsp
