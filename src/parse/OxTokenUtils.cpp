#include "parse/OxTokenUtils.h"

#include "util/Assertion.h"
#include "util/OxStrings.h"

namespace vc {

namespace {
constexpr const char* kLocation = "Parse/OxTokenUtils";
}

TParseTreeNode* NewNode(TTreeArena& arena, uint16_t nodeType) { return arena.Make<TParseTreeNode>(arena, nodeType); }

TSourceToken* NewSourceToken(TTreeArena& arena, std::string_view text, uint8_t tokenType, uint8_t wordType,
                             uint8_t commentStyle, int32_t xPos, int32_t yPos) {
  auto* t = arena.Make<TSourceToken>(arena);
  t->SetText(text);
  t->TokenType = tokenType;
  t->WordType = wordType;
  t->CommentStyle = commentStyle;
  t->XPos = xPos;
  t->YPos = yPos;
  return t;
}

TSourceToken* NewReturnToken(TTreeArena& arena) {
  auto* t = arena.Make<TSourceToken>(arena);
  t->AdoptText("\r\n", 2);
  t->TokenType = tkReturn;
  return t;
}

TSourceToken* NewSpacesToken(TTreeArena& arena, int count) {
  if (count <= 0) AssertFail("Bad space length of" + std::to_string(count), kLocation);
  auto* t = arena.Make<TSourceToken>(arena);
  t->SetText(RepeatText(" ", count));
  t->TokenType = tkWhiteSpace;
  return t;
}

void InsertTokenAfter(TParseTreeNode* node, TSourceToken* token) {
  Assert(node && node->Parent && token, "Assertion failure", kLocation);
  node->Parent->InsertChild(node->IndexOfSelf() + 1, token);
}

void InsertTokenBefore(TParseTreeNode* node, TSourceToken* token) {
  Assert(node && node->Parent && token, "Assertion failure", kLocation);
  node->Parent->InsertChild(node->IndexOfSelf(), token);
}

TSourceToken* InsertSpacesBefore(TParseTreeNode* node, int count) {
  Assert(node && node->Parent, "Assertion failure", kLocation);
  TSourceToken* spaces = NewSpacesToken(*node->Arena(), count);
  InsertTokenBefore(node, spaces);
  return spaces;
}

void BlankToken(TSourceToken* token) {
  token->TokenType = tkWhiteSpace;
  token->AdoptText("", 0);
}

}  // namespace vc
