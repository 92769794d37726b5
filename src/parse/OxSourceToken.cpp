#include "parse/OxSourceToken.h"

#include "util/Assertion.h"

namespace vc {

std::string TSourceToken::Describe() const {
  if (TokenType == tkIdentifier) return std::string(Text());
  std::string s = TokenTypeName(TokenType);
  switch (TokenType) {
    case tkPunctuation:
    case tkUnknown:
    case tkComment:
    case tkNumber:
    case tkLiteralString:
      s += ' ';
      s += Text();
      break;
    default:
      break;
  }
  return s;
}

TSourceToken* TSourceToken::NextToken() {
  TParseTreeNode* leaf = NextLeafNode();
  if (!leaf) return nullptr;
  if (!leaf->IsLeaf()) AssertFail("Next leaf is not token at " + leaf->Describe(), "Parse/OxSourceToken");
  return static_cast<TSourceToken*>(leaf);
}

TSourceToken* TSourceToken::PriorToken() {
  TParseTreeNode* leaf = PriorLeafNode();
  if (!leaf) return nullptr;
  if (!leaf->IsLeaf()) AssertFail("prior leaf is not token at " + leaf->Describe(), "Parse/OxSourceToken");
  return static_cast<TSourceToken*>(leaf);
}

TSourceToken* TSourceToken::NextSolidToken() {
  TSourceToken* t = NextToken();
  while (t && !t->IsSolid()) t = t->NextToken();
  return t;
}

TSourceToken* TSourceToken::PriorSolidToken() {
  TSourceToken* t = PriorToken();
  while (t && !t->IsSolid()) t = t->PriorToken();
  return t;
}

TSourceToken* TSourceToken::NextTokenNotIn(const TTokenTypeSet& tokenTypes) {
  TSourceToken* t = NextToken();
  while (t && tokenTypes.Contains(t->TokenType)) t = t->NextToken();
  return t;
}

TSourceToken* TSourceToken::PriorTokenNotIn(const TTokenTypeSet& tokenTypes) {
  TSourceToken* t = PriorToken();
  while (t && tokenTypes.Contains(t->TokenType)) t = t->PriorToken();
  return t;
}

std::string TSourceToken::DescribePosition() const {
  if (YPos <= 0) return std::string();
  std::string s = "on line " + std::to_string(YPos);
  if (XPos > 0) s += " position " + std::to_string(XPos);
  return s;
}

}  // namespace vc
