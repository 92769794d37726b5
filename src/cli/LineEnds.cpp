#include "cli/LineEnds.h"

namespace vc::cli {

namespace {

// Walks a text, telling the line ends outside literals and names from the bytes between them.
// onLineEnd gets the line end's text and returns false to stop.
template <typename OnBytes, typename OnLineEnd>
void WalkLineEnds(std::string_view text, OnBytes onBytes, OnLineEnd onLineEnd) {
  enum { kCode, kString, kName, kLineComment, kBlockComment } state = kCode;
  int depth = 0;  // block comments nest
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if ((c == '\r' || c == '\n') && state != kString && state != kName) {
      size_t length = c == '\r' && next == '\n' ? 2 : 1;
      if (!onLineEnd(text.substr(i, length))) return;
      if (state == kLineComment) state = kCode;
      i += length;
      continue;
    }
    size_t length = 1;
    switch (state) {
      case kCode:
        if (c == '\'') state = kString;
        else if (c == '"') state = kName;
        else if (c == '-' && next == '-') state = kLineComment, length = 2;
        else if (c == '/' && next == '*') state = kBlockComment, depth = 0, length = 2;
        break;
      case kString:
        if (c == '\'') state = kCode;  // a doubled quote closes and opens again
        break;
      case kName:
        if (c == '"') state = kCode;
        break;
      case kLineComment:
        break;
      case kBlockComment:
        if (c == '/' && next == '*') {
          ++depth, length = 2;
        } else if (c == '*' && next == '/') {
          length = 2;
          if (depth-- == 0) state = kCode;
        }
        break;
    }
    onBytes(text.substr(i, length));
    i += length;
  }
}

}  // namespace

std::string_view FirstLineEnd(std::string_view text) {
  std::string_view found = "\n";
  WalkLineEnds(
      text, [](std::string_view) {},
      [&](std::string_view eol) {
        if (eol == "\r\n") found = "\r\n";
        return false;
      });
  return found;
}

std::string WithLineEnds(std::string_view text, std::string_view eol) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  WalkLineEnds(
      text, [&](std::string_view bytes) { out += bytes; },
      [&](std::string_view) {
        out += eol;
        return true;
      });
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
  return out;
}

}  // namespace vc::cli
