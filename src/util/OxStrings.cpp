#include "util/OxStrings.h"

namespace vc {

std::string RepeatText(std::string_view text, int count) {
  std::string s;
  if (count <= 0) return s;
  s.reserve(text.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) s += text;
  return s;
}

std::string LeftPart(std::string_view text, int count) {
  if (count <= 0) return std::string();
  return std::string(text.substr(0, static_cast<size_t>(count)));
}

std::string TailFrom(std::string_view text, int start) {
  if (start < 1) start = 1;
  if (static_cast<size_t>(start) > text.size()) return std::string();
  return std::string(text.substr(static_cast<size_t>(start - 1)));
}

std::string PartBefore(std::string_view sub, std::string_view text) {
  size_t p = text.find(sub);
  return std::string(p == std::string_view::npos ? text : text.substr(0, p));
}

std::string PartAfter(std::string_view sub, std::string_view text) {
  size_t p = text.find(sub);
  if (p == std::string_view::npos) return std::string();
  return std::string(text.substr(p + sub.size()));
}

std::string Quoted(std::string_view text) {
  std::string s;
  s.reserve(text.size() + 2);
  s += '"';
  s += text;
  s += '"';
  return s;
}

std::string TrimBlanks(std::string_view text) {
  // Blanks as the framework trims them: spaces and control characters.
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

bool SameTextIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

}  // namespace vc
