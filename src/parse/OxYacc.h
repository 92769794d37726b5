// The parser: an LALR(1) automaton over a language's generated tables that files comments and blanks
// aside, builds the parse tree, reports every syntax error and recovers at the next ";".
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "parse/OxSyntaxError.h"
#include "parse/OxYaccLib.h"
#include "parse/TreeArena.h"
#include "parse/YYSType.h"

namespace vc {

class TParseTreeNode;
class TSourceToken;
class TParseTableLookup;
class TLanguage;

// One syntax error as the parser sees it: the token it stopped at and what it would have taken.
struct TParseErrorEvent {
  TErrorKind Kind = TErrorKind::Syntax;
  std::string Message;                // the expected-token text, "Unknown", or the overflow text
  std::vector<std::string_view> Expected;  // every expected name, in the message's order
  TSourceToken* Token = nullptr;
};
// The handler may take the event's contents.
using TSyntaxErrorEvent = std::function<void(TParseErrorEvent&)>;

class TOxParser : public TOxCustomParser {
 public:
  // Nodes are made in the arena of the tree; tokens come from the lexer's arena (the same one).
  TOxParser(TTreeArena& arena, const TLanguage& language);

  int32_t yyparse() override;

  TParseTreeNode* Root = nullptr;     // the statement list; belongs to the arena's owner
  TSourceToken* LastToken = nullptr;  // the last token the lookahead reader took
  bool TokenSeen = false;
  std::vector<TSourceToken*> LeadingTrivia;  // comments and blanks before the first token
  TSyntaxErrorEvent OnSyntaxError;
  std::ostream* Trace = nullptr;  // when set, every step of the automaton is written here
  // When false, comments and blanks are not filed (a check that will not format needs none).
  bool FileTrivia = true;
  // When false, no tree is built: reductions give no value and Root stays null.
  bool BuildTree = true;
  // Looked at every 4096 tokens: a set flag ends the parse with an exception whose text is
  // "cancelled"; OnProgress hears the scanner's position in the input.
  const std::atomic<bool>* CancelFlag = nullptr;
  std::function<void(uint64_t bytesDone, uint64_t bytesTotal)> OnProgress;

  static constexpr int kStackSize = 1048;

 private:
  int32_t ReadToken();
  // Counts a token read; every 4096 tokens looks at the cancel flag and reports progress.
  void CountToken();
  void ReportSyntaxError(int state);
  // After a syntax error inside a unit: skips to the next ';' of the unit and finds the deepest
  // state of the stack that takes the token after it. False when the unit ends first.
  bool RecoverInUnit(const int16_t* states, int& depth);
  // Whether the automaton, from the stack states[1..depth], shifts the tokens one after the
  // other (with the reductions before each).
  bool Shifts(const int16_t* states, int depth, std::initializer_list<int32_t> tokens) const;

  TTreeArena& arena_;
  const TLanguage& language_;
  const TParseTableLookup& tables_;
  uint32_t tokensRead_ = 0;
  // Tokens to shift after a recovery inside a unit before a syntax error is reported again: the
  // errors right after one come from the recovery, not from the text.
  int quietTokens_ = 0;
  // The token read after the ';' a recovery resumes with, which comes next.
  int32_t pendingCode_ = -1;
  TSourceToken* pendingToken_ = nullptr;
};

}  // namespace vc
