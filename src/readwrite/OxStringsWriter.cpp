#include "readwrite/OxStringsWriter.h"

namespace vc {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

void TStringsWriter::Close() {
  if (NothingWritten) return;
  BuildHeader();
  Text = HeaderText + Output;
  Lines = SplitLines(Text);
  HeaderText.clear();
}

}  // namespace vc
