#include "cli/Suppressions.h"

#include <cctype>

#include "util/OxStrings.h"

namespace vc::cli {

namespace {

// What the suppression comments on a line ask for: "-- vantorel: ignore" at the end of the line,
// or "/* vantorel: ignore */" anywhere on it, in any letter case, for the errors on that line;
// "ignore-next-line" for those on the line after it; "ignore-file" for every error of the file.
enum IgnoreMark : unsigned { kIgnoreLine = 1, kIgnoreNextLine = 2, kIgnoreFile = 4 };

unsigned IgnoreMarks(std::string_view line) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f'; };
  auto skipBlanks = [&](size_t i) {
    while (i < line.size() && blank(line[i])) ++i;
    return i;
  };
  // The word at i in any letter case: the position after it, or npos.
  auto word = [&](size_t i, std::string_view w) {
    if (line.size() - i < w.size()) return std::string_view::npos;
    for (size_t k = 0; k < w.size(); ++k)
      if (AsciiLower(line[i + k]) != w[k]) return std::string_view::npos;
    return i + w.size();
  };
  unsigned marks = 0;
  for (size_t open = 0; open + 1 < line.size(); ++open) {
    bool lineComment = line[open] == '-' && line[open + 1] == '-';
    if (!lineComment && !(line[open] == '/' && line[open + 1] == '*')) continue;
    size_t i = word(skipBlanks(open + 2), "vantorel");
    if (i != std::string_view::npos) i = word(skipBlanks(i), ":");
    if (i != std::string_view::npos) i = word(skipBlanks(i), "ignore");
    if (i == std::string_view::npos) continue;
    unsigned mark = kIgnoreLine;
    if (size_t next = word(i, "-next-line"); next != std::string_view::npos) mark = kIgnoreNextLine, i = next;
    else if (size_t file = word(i, "-file"); file != std::string_view::npos) mark = kIgnoreFile, i = file;
    i = skipBlanks(i);
    if (lineComment ? i == line.size() : word(i, "*/") != std::string_view::npos) marks |= mark;
  }
  return marks;
}

}  // namespace

Suppressions::Suppressions(std::string_view text) {
  unsigned carried = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t lf = text.find('\n', start);
    unsigned m = IgnoreMarks(text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start));
    wholeFile_ |= (m & kIgnoreFile) != 0;
    lines_.push_back((m & kIgnoreLine) != 0 || carried);
    carried = (m & kIgnoreNextLine) != 0;
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
}

bool Suppressions::Cover(int32_t line) const {
  if (wholeFile_) return true;
  return line > 0 && static_cast<size_t>(line) <= lines_.size() && lines_[static_cast<size_t>(line - 1)];
}

}  // namespace vc::cli
