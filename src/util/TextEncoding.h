// How the command line writes bytes of unknown encoding: C-style escapes for diagnostics, and
// JSON strings that keep every byte's identity.
#pragma once

#include <string>
#include <string_view>

namespace vc {

bool IsValidUtf8(std::string_view text);
// Valid UTF-8 stays as it is; any other text maps each byte to the code point of the same value.
std::string ToUtf8(std::string_view bytes);
// \n \r \t \" \\ and \xHH for other control bytes; everything else unchanged.
std::string CEscape(std::string_view bytes);

}  // namespace vc
