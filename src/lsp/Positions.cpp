#include "lsp/Positions.h"

#include <algorithm>
#include <cstring>

namespace vc::lsp {

namespace {

// The length of the UTF-8 sequence a byte starts; a byte that starts none counts as one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  return 1;
}

// Code units of one code point of `length` UTF-8 bytes.
int64_t Units(size_t length, TPositionEncoding encoding) {
  switch (encoding) {
    case TPositionEncoding::Utf8:
      return static_cast<int64_t>(length);
    case TPositionEncoding::Utf16:
      return length == 4 ? 2 : 1;
    case TPositionEncoding::Utf32:
      return 1;
  }
  return 1;
}

}  // namespace

std::string_view EncodingName(TPositionEncoding encoding) {
  switch (encoding) {
    case TPositionEncoding::Utf8:
      return "utf-8";
    case TPositionEncoding::Utf16:
      return "utf-16";
    case TPositionEncoding::Utf32:
      return "utf-32";
  }
  return "utf-16";
}

std::optional<TPositionEncoding> EncodingByName(std::string_view name) {
  if (name == "utf-8") return TPositionEncoding::Utf8;
  if (name == "utf-16") return TPositionEncoding::Utf16;
  if (name == "utf-32") return TPositionEncoding::Utf32;
  return std::nullopt;
}

void TLineIndex::Rebuild(std::string_view text) {
  starts_.clear();
  starts_.push_back(0);
  const char* data = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // Most bytes are neither CR nor LF: let memchr find the next LF, then look for a CR before it.
    const void* lf = std::memchr(data + i, '\n', n - i);
    size_t limit = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : n;
    const void* cr = std::memchr(data + i, '\r', limit - i);
    if (cr) {
      size_t at = static_cast<size_t>(static_cast<const char*>(cr) - data);
      i = at + 1;
      if (i < n && data[i] == '\n') ++i;
      starts_.push_back(static_cast<uint32_t>(i));
      continue;
    }
    if (!lf) break;
    i = limit + 1;
    starts_.push_back(static_cast<uint32_t>(i));
  }
}

size_t TLineIndex::LineEnd(std::string_view text, size_t line) const {
  if (line + 1 >= starts_.size()) return text.size();
  size_t end = starts_[line + 1];
  if (end > starts_[line] && text[end - 1] == '\n') --end;
  if (end > starts_[line] && text[end - 1] == '\r') --end;
  return end;
}

size_t TLineIndex::Offset(std::string_view text, TPosition position, TPositionEncoding encoding) const {
  if (position.Line < 0) return 0;
  if (static_cast<uint64_t>(position.Line) >= starts_.size()) return text.size();
  size_t line = static_cast<size_t>(position.Line);
  size_t at = starts_[line];
  const size_t end = LineEnd(text, line);
  int64_t units = 0;
  while (at < end) {
    size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), end - at);
    int64_t step = Units(length, encoding);
    if (units + step > position.Character) break;
    units += step;
    at += length;
  }
  return at;
}

TPosition TLineIndex::Position(std::string_view text, size_t offset, TPositionEncoding encoding) const {
  offset = std::min(offset, text.size());
  size_t line = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
  size_t at = starts_[line];
  const size_t end = std::min(offset, LineEnd(text, line));
  int64_t units = 0;
  while (at < end) {
    size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    if (at + length > end) break;
    units += Units(length, encoding);
    at += length;
  }
  return {static_cast<int64_t>(line), units};
}

TEngineLines::TEngineLines(std::string_view text) : size_(text.size()) {
  size_t first = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  starts_.push_back(first);
  for (size_t i = 0; i < text.size(); ++i) {
    const void* lf = std::memchr(text.data() + i, '\n', text.size() - i);
    if (!lf) break;
    i = static_cast<size_t>(static_cast<const char*>(lf) - text.data());
    starts_.push_back(i + 1);
  }
}

size_t TEngineLines::Offset(int32_t line, int32_t column) const {
  if (line < 1) return 0;
  if (static_cast<size_t>(line) > starts_.size()) return size_;
  size_t at = starts_[static_cast<size_t>(line) - 1] + static_cast<size_t>(std::max(column, 1) - 1);
  return std::min(at, size_);
}

}  // namespace vc::lsp
