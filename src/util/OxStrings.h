// Small string helpers of the formatting framework. Positions are 1-based where they appear.
#pragma once

#include <string>
#include <string_view>

namespace vc {

std::string RepeatText(std::string_view text, int count);
std::string LeftPart(std::string_view text, int count);
std::string TailFrom(std::string_view text, int start);
std::string PartBefore(std::string_view sub, std::string_view text);
std::string PartAfter(std::string_view sub, std::string_view text);
std::string Quoted(std::string_view text);
std::string TrimBlanks(std::string_view text);
bool SameTextIgnoreCase(std::string_view a, std::string_view b);

// Letter case of ASCII letters only, whatever the locale: SQL words, keyword tables, file
// extensions and protocol headers are compared this way.
constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline std::string AsciiUppercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}
inline std::string AsciiLowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

}  // namespace vc
