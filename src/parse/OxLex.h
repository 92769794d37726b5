// The scanner of a language: runs the language's scan rules over the text and makes a source
// token for every token. Comments, blanks and line ends come out as tokens of their own.
#pragma once

#include <string>
#include <string_view>

#include "parse/OxLexLib.h"
#include "parse/TreeArena.h"

namespace vc {

class TSourceToken;
class TLanguage;
struct TScanRule;
class TKeywordTable;

class TOxLexer final : public TOxCustomLexer {
 public:
  // Tokens are made in the arena of the tree they will belong to.
  TOxLexer(TTreeArena& arena, const TLanguage& language);

  int GetToken() override;

  // When false, GetToken passes over comments, blanks and line ends instead of returning them: a
  // check that will not format never looks at them, and they are half of all tokens. At the end
  // of the input the token value still holds the last token scanned, trivia or not.
  bool KeepTrivia = true;
  // When true, tokens live only until the next but one is made (nothing keeps them: a check that
  // builds no tree), so a check's memory does not grow with the text.
  void ReuseTokens();

  // For the rules' actions: the literal being collected (a comment, string or quoted name), the
  // comment nesting depth, and the closing delimiter of a literal whose end depends on its start.
  int32_t CommentDepth = 0;
  char Delimiter = 0;
  std::string& Literal() { return literal_; }
  void ResetLiteral() { literal_.clear(); }
  void AppendLiteral(std::string_view text) { literal_.append(text); }
  // Hands the collected literal to the parser as the token text.
  void TakeLiteral();
  // Whether the token being scanned is the first on its line (only blanks before it).
  bool TokenStartsLine() const;

 private:
  struct TSkippedTrivia {
    int Code = 0;
    std::string_view Text;
    size_t Start = 0;
    size_t End = 0;
  };
  int Scan();
  // The token of a scanned text, made in the arena (the text is copied unless it is part of the
  // input). Inlined: it runs once per token.
  [[gnu::always_inline]] inline TSourceToken* MakeToken(int code, std::string_view text, int32_t line, int32_t column);
  int UnterminatedLiteral();

  TSourceToken* ring_[2] = {nullptr, nullptr};  // the reused tokens, when tokens are reused
  std::string ringText_[2];                     // their texts that are not slices of the input
  int ringSlot_ = 0;
  const TScanRule* rules_;
  const TKeywordTable& keywords_;
  const uint8_t* trailing_;
  std::string literal_;
  std::string tokenText_;  // a token text that is not a slice of the input
};

}  // namespace vc
