#include "lsp/Folding.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace vc::lsp {

namespace {

struct TFold {
  int64_t StartLine = 0;
  int64_t EndLine = 0;
  bool Comment = false;
  bool operator<(const TFold& o) const {
    return std::tie(StartLine, EndLine, Comment) < std::tie(o.StartLine, o.EndLine, o.Comment);
  }
};

}  // namespace

nlohmann::json FoldingRangesJson(const TOutline& outline, const TTextDocument& document, size_t limit) {
  // Lines do not depend on the encoding.
  constexpr TPositionEncoding kAny = TPositionEncoding::Utf8;
  std::set<TFold> folds;
  auto add = [&](size_t start, size_t end, bool comment) {
    if (end <= start) return;
    int64_t first = document.Position(start, kAny).Line;
    int64_t last = document.Position(end - 1, kAny).Line;
    if (last > first) folds.insert({first, last, comment});
  };
  auto addNode = [&](const TOutlineNode& node, auto& self) -> void {
    add(node.Start, node.End, false);
    for (const auto& child : node.Children) self(child, self);
  };
  for (const auto& s : outline.Statements) addNode(s, addNode);
  for (const auto& b : outline.Blocks) add(b.Start, b.End, false);
  for (const auto& c : outline.Comments) add(c.Start, c.End, true);

  // Editors keep one range per starting line: the widest, which comes last.
  nlohmann::json list = nlohmann::json::array();
  for (auto it = folds.begin(); it != folds.end(); ++it) {
    const TFold& f = *it;
    auto next = std::next(it);
    if (next != folds.end() && next->StartLine == f.StartLine) continue;
    if (list.size() >= limit) break;
    nlohmann::json range = {{"startLine", f.StartLine}, {"endLine", f.EndLine}};
    if (f.Comment) range["kind"] = "comment";
    list.push_back(std::move(range));
  }
  return list;
}

}  // namespace vc::lsp
