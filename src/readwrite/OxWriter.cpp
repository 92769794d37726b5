#include "readwrite/OxWriter.h"

#include "parse/OxSourceToken.h"
#include "util/Assertion.h"

namespace vc {

namespace {
constexpr const char* kLocation = "ReadWrite/OxWriter";
}

void TCodeWriter::WriteTree() {
  Assert(TreeRoot != nullptr, "Assertion failure", kLocation);
  if (TreeRoot->IsLeaf()) {
    WriteToken(static_cast<TSourceToken*>(TreeRoot));
    return;
  }
  // Leaves in order, without recursion.
  std::vector<std::pair<TParseTreeNode*, int>> stack{{TreeRoot, 0}};
  while (!stack.empty()) {
    auto& [node, index] = stack.back();
    if (index >= node->ChildCount()) {
      stack.pop_back();
      continue;
    }
    TParseTreeNode* child = node->ChildNodes(index++);
    Assert(child != nullptr, "Assertion failure", kLocation);
    if (child->IsLeaf()) WriteToken(static_cast<TSourceToken*>(child));
    else stack.push_back({child, 0});
  }
}

void TCodeWriter::WriteToken(const TSourceToken* token) {
  AppendText(token->Text());
  ++TokenCount;
}

void TCodeWriter::AppendText(std::string_view text) {
  if (text.empty() || (text.size() == 1 && text[0] == '\0')) return;
  Output += text;
  NothingWritten = false;
}

void TCodeWriter::BuildHeader() {
  if (!HeaderTokens) return;
  for (const TSourceToken* t : *HeaderTokens) {
    Assert(t != nullptr, "Assertion failure", kLocation);
    HeaderText += t->Text();
  }
}

void TCodeWriter::Close() { AssertFail(ClassName() + " must override TCodeWriter.Close", kLocation); }

}  // namespace vc
