// Places in a text as the protocol names them (a line and a character offset counted in the
// negotiated encoding's code units) and as the checker names them (a line ending at LF and a
// column counted in bytes), both mapped through byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vc::lsp {

enum class TPositionEncoding : uint8_t { Utf8, Utf16, Utf32 };

std::string_view EncodingName(TPositionEncoding encoding);
std::optional<TPositionEncoding> EncodingByName(std::string_view name);

struct TPosition {
  int64_t Line = 0;
  int64_t Character = 0;
  bool operator==(const TPosition&) const = default;
};

// Where the protocol's lines start: a line ends at LF, CR LF or a lone CR.
class TLineIndex {
 public:
  TLineIndex() : starts_{0} {}
  explicit TLineIndex(std::string_view text) { Rebuild(text); }
  void Rebuild(std::string_view text);

  size_t LineCount() const { return starts_.size(); }
  size_t LineStart(size_t line) const { return starts_[line]; }
  // Just before the line's terminator (the text's end for the last line).
  size_t LineEnd(std::string_view text, size_t line) const;

  // The byte offset of a position. A character beyond its line's end means the line's end, a line
  // beyond the last means the text's end, and a character inside a code point its start: clients
  // may send any of these, and none of them may split a code point.
  size_t Offset(std::string_view text, TPosition position, TPositionEncoding encoding) const;
  // The position of a byte offset (clamped to the text; an offset inside a line terminator or a
  // code point stands for the place before it).
  TPosition Position(std::string_view text, size_t offset, TPositionEncoding encoding) const;

 private:
  std::vector<uint32_t> starts_;
};

// The checker's lines: they end only at LF; columns count bytes, on the first line from after a
// UTF-8 byte order mark.
class TEngineLines {
 public:
  explicit TEngineLines(std::string_view text);
  // The byte offset of a 1-based line and column, clamped to the text.
  size_t Offset(int32_t line, int32_t column) const;

 private:
  std::vector<size_t> starts_;
  size_t size_ = 0;
};

}  // namespace vc::lsp
