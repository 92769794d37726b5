// Positions and ranges of a document as the protocol's JSON writes them.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/TextDocument.h"

namespace vc::lsp {

nlohmann::json PositionJson(TPosition position);
nlohmann::json RangeJson(const TTextDocument& document, size_t start, size_t end, TPositionEncoding encoding);
// The position in a message ({"line": L, "character": C}); throws when it is not one.
TPosition PositionOf(const nlohmann::json& position);

}  // namespace vc::lsp
