// Line ends of formatted text: which one a text uses, and one kind for a whole text without
// touching the bytes inside string literals and quoted names.
#pragma once

#include <string>
#include <string_view>

namespace vc::cli {

// "\r\n" when the first line end outside literals and names is CR LF, else "\n" (also for a
// text without one).
std::string_view FirstLineEnd(std::string_view text);

// Every line end (CR LF, lone CR, lone LF) outside '...' literals and "..." names becomes eol;
// comments count as outside. The text gets a final line end when it has none.
std::string WithLineEnds(std::string_view text, std::string_view eol);

}  // namespace vc::cli
