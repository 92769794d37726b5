#include "lsp/Ranges.h"

#include <algorithm>
#include <cstdint>

#include "lsp/JsonRpc.h"

namespace vc::lsp {

nlohmann::json PositionJson(TPosition position) {
  return {{"line", position.Line}, {"character", position.Character}};
}

nlohmann::json RangeJson(const TTextDocument& document, size_t start, size_t end, TPositionEncoding encoding) {
  return {{"start", PositionJson(document.Position(start, encoding))},
          {"end", PositionJson(document.Position(std::max(start, end), encoding))}};
}

TPosition PositionOf(const nlohmann::json& position) {
  // Numbers outside the protocol's range are clamped by the lookup, not refused.
  auto number = [](const nlohmann::json& n) -> int64_t {
    if (n.is_number_unsigned()) return n.get<uint64_t>() > INT64_MAX ? INT64_MAX : static_cast<int64_t>(n.get<uint64_t>());
    if (n.is_number_integer()) return n.get<int64_t>();
    if (n.is_number_float()) {
      double d = n.get<double>();
      return d != d || d < 0 ? 0 : d > 9e18 ? INT64_MAX : static_cast<int64_t>(d);
    }
    throw TInvalidParams("a position's line and character are numbers");
  };
  return {number(position.at("line")), number(position.at("character"))};
}

}  // namespace vc::lsp
