// Writers: join the token texts of a formatted tree into text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vc {

class TParseTreeNode;
class TSourceToken;

class TCodeWriter {
 public:
  virtual ~TCodeWriter() = default;

  // Appends the texts of all tokens under TreeRoot.
  void WriteTree();
  void BuildHeader();
  void ClearOutput() { Output.clear(); }
  void SetHeaderText(const std::string& text) { HeaderText = text; }
  virtual void Close();

  int32_t TokenCount = 0;
  TParseTreeNode* TreeRoot = nullptr;
  const std::vector<TSourceToken*>* HeaderTokens = nullptr;
  std::string HeaderText;
  bool NothingWritten = true;
  std::string Output;

 protected:
  virtual std::string ClassName() const { return "TCodeWriter"; }

 private:
  void WriteToken(const TSourceToken* token);
  void AppendText(std::string_view text);
};

}  // namespace vc
