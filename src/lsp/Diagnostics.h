// Syntax errors as the protocol's diagnostics.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "lsp/Check.h"
#include "lsp/TextDocument.h"

namespace vc::lsp {

// The diagnostic's code for each kind of error.
std::string_view ErrorCode(TErrorKind kind);

// One diagnostic per error; when the check found more than it kept, one more says how many.
nlohmann::json DiagnosticsJson(const std::vector<TErrorRecord>& errors, size_t errorCount,
                               const TTextDocument& document, TPositionEncoding encoding);

}  // namespace vc::lsp
