// The outline's statements, blocks and comments as the protocol's folding ranges.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "lsp/Outline.h"
#include "lsp/TextDocument.h"

namespace vc::lsp {

// Ranges of two lines or more, one per starting line, at most `limit` of them.
nlohmann::json FoldingRangesJson(const TOutline& outline, const TTextDocument& document, size_t limit);

}  // namespace vc::lsp
