// The text of one open document and the index of its lines. Checks on worker threads read
// snapshots of the text; an edit never changes a text a snapshot still shares.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lsp/Positions.h"

namespace vc::lsp {

class TTextDocument {
 public:
  explicit TTextDocument(std::string text);

  const std::string& Text() const { return *text_; }
  std::shared_ptr<const std::string> Snapshot() const { return text_; }
  const TLineIndex& Lines() const { return lines_; }

  void SetText(std::string text);
  // Replaces the bytes [from, to) (clamped to the text) with `replacement`.
  void Replace(size_t from, size_t to, std::string_view replacement);

  size_t Offset(TPosition position, TPositionEncoding encoding) const { return lines_.Offset(*text_, position, encoding); }
  TPosition Position(size_t offset, TPositionEncoding encoding) const { return lines_.Position(*text_, offset, encoding); }

 private:
  std::shared_ptr<std::string> text_;
  TLineIndex lines_;
};

}  // namespace vc::lsp
