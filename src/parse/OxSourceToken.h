// A leaf of the parse tree: one token of the source text.
#pragma once

#include <string_view>

#include "parse/OxParseTreeNode.h"
#include "parse/OxTokens.h"

namespace vc {

class TSourceToken : public TParseTreeNode {
 public:
  explicit TSourceToken(TTreeArena& arena) : TParseTreeNode(arena, 0, "") {}

  // These three sit in the padding at the end of the node part.
  uint8_t TokenType = tkUnknown;
  uint8_t WordType = wcNone;
  uint8_t CommentStyle = csNone;

  std::string_view Text() const { return {leafText_, textLength_}; }
  void SetText(std::string_view text) {
    leafText_ = Arena()->CopyText(text);
    textLength_ = static_cast<uint32_t>(text.size());
  }
  // Takes text that already lives in the arena (or in static storage) without copying it.
  void AdoptText(const char* text, size_t length) {
    leafText_ = text;
    textLength_ = static_cast<uint32_t>(length);
  }

 private:
  uint32_t textLength_ = 0;

 public:
  // From the scanner: line and column of the token's first character. While formatting: column
  // and line of the token's first character in the formatted text.
  int32_t XPos = -1;
  int32_t YPos = -1;

  // Index of the token among the solid tokens of its line, from 0 (-1 until counted).
  int32_t SolidIndex() const { return Extra().SolidIndex; }
  void SetSolidIndex(int32_t index) { Extra().SolidIndex = index; }

  // Comment, white-space and line-break tokens that the parser filed after this token.
  const TArenaVector<TSourceToken>& Trailing() const { return Extra().Trailing; }
  void AddTrailing(TSourceToken* token) { Extra().Trailing.Add(*Arena(), token); }
  void ClearTrailing() {
    if (!extra_->Shared) extra_->Trailing.Clear();
  }

  int SolidTokenCount() const { return IsSolid() ? 1 : 0; }
  TSourceToken* FirstSolidToken() { return IsSolid() ? this : nullptr; }
  bool HasTokenIn(const TTokenTypeSet& tokenTypes) const { return tokenTypes.Contains(TokenType); }
  bool HasTokenIn(const TTokenTypeSet& tokenTypes, int) const { return tokenTypes.Contains(TokenType); }
  std::string Describe() const;

  bool IsSolid() const {
    return TokenType != tkReturn && TokenType != tkWhiteSpace && TokenType != tkComment &&
           TokenType != tkCondRemoved;
  }

  TSourceToken* NextToken();
  TSourceToken* PriorToken();
  TSourceToken* NextSolidToken();
  TSourceToken* PriorSolidToken();
  TSourceToken* NextTokenNotIn(const TTokenTypeSet& tokenTypes);
  TSourceToken* PriorTokenNotIn(const TTokenTypeSet& tokenTypes);
  std::string DescribePosition() const;
};

// A tree of a large script holds millions of these: keep them at one cache line or less.
static_assert(sizeof(TParseTreeNode) <= 32);
static_assert(sizeof(TSourceToken) <= 48);

// A list of tokens that does not own them.
class TSourceTokenList {
 public:
  void Add(TSourceToken* token) { items_.push_back(token); }
  void Insert(int index, TSourceToken* token) { items_.insert(items_.begin() + index, token); }
  int Count() const { return static_cast<int>(items_.size()); }
  TSourceToken* Items(int index) const { return items_[static_cast<size_t>(index)]; }
  void Clear() { items_.clear(); }

 private:
  std::vector<TSourceToken*> items_;
};

}  // namespace vc
