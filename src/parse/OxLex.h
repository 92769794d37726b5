// The SQL scanner: the actions of the thirty scanning rules and the source token made for every
// token. Comments, blanks and line ends come out as tokens of their own.
#pragma once

#include <string>
#include <string_view>

#include "parse/OxLexLib.h"
#include "parse/TreeArena.h"

namespace vc {

class TSourceToken;

class TOxLexer final : public TOxCustomLexer {
 public:
  // Tokens are made in the arena of the tree they will belong to.
  explicit TOxLexer(TTreeArena& arena) : TOxCustomLexer(arena) {}

  int Scan() override;
  int GetToken() override;

  int32_t CommentDepth = 0;
  // When false, GetToken passes over comments, blanks and line ends instead of returning them: a
  // check that will not format never looks at them, and they are half of all tokens. At the end
  // of the input the shared token value still holds the last token scanned, trivia or not.
  bool KeepTrivia = true;

 private:
  struct TSkippedTrivia {
    int Code = 0;
    std::string_view Text;
    size_t Start = 0;
    size_t End = 0;
  };
  // The token of a scanned text, made in the arena (the text is copied unless it is part of the
  // input). Inlined: it runs once per token.
  [[gnu::always_inline]] inline TSourceToken* MakeToken(int code, std::string_view text, int32_t xPos, int32_t yPos);
  void Action(int rule);
  void OperatorAction();
  void ResetLiteral() { literal_.clear(); }
  void AppendLiteral(std::string_view text) { literal_.append(text); }
  // Hands the collected literal to the parser as the token text.
  void TakeLiteral();
  int UnterminatedLiteral();

  std::string literal_;
  std::string tokenText_;  // a token text that is not a slice of the input
};

}  // namespace vc
