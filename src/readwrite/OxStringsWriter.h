// The writer the facade uses: the result goes into a list of lines.
#pragma once

#include "readwrite/OxWriter.h"

namespace vc {

class TStringsWriter : public TCodeWriter {
 public:
  // Puts the header text and the output into Lines, split at CR LF, a lone CR and a lone LF.
  void Close() override;
  std::vector<std::string> Lines;
  // The same text before the split, with every line end as written.
  std::string Text;

 protected:
  std::string ClassName() const override { return "TStringsWriter"; }
};

// Splits a text into lines the way a string list does.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace vc
