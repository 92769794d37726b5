// The SQL parser: an LALR(1) automaton over the generated tables that files comments and blanks
// aside, builds the parse tree, reports every syntax error and recovers at the next ";".
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "parse/OxYaccLib.h"
#include "parse/TreeArena.h"
#include "parse/YYSType.h"

namespace vc {

class TParseTreeNode;
class TSourceToken;
class TParseTableLookup;

// (flag, message, token) -> ignored result. The parser always passes false as the flag.
using TSyntaxErrorEvent = std::function<bool(bool flag, const std::string& message, TSourceToken* token)>;

class TOxParser : public TOxCustomParser {
 public:
  // Nodes are made in the arena of the tree; tokens come from the lexer's arena (the same one).
  explicit TOxParser(TTreeArena& arena);

  int32_t yyparse() override;

  TParseTreeNode* Root = nullptr;     // the statement list; belongs to the arena's owner
  TSourceToken* LastToken = nullptr;  // the last token the lookahead reader took
  bool TokenSeen = false;
  std::vector<TSourceToken*> LeadingTrivia;  // comments and blanks before the first token
  TSyntaxErrorEvent OnSyntaxError;
  std::ostream* Trace = nullptr;  // when set, every step of the automaton is written here
  // When false, comments and blanks are not filed (a check that will not format needs none).
  bool FileTrivia = true;
  // Looked at every 4096 tokens: a set flag ends the parse with an exception whose text is
  // "cancelled"; OnProgress hears the scanner's position in the input.
  const std::atomic<bool>* CancelFlag = nullptr;
  std::function<void(uint64_t bytesDone, uint64_t bytesTotal)> OnProgress;

  static constexpr int kStackSize = 1048;

 private:
  int32_t ReadToken();
  void ReportSyntaxError(int state);

  TTreeArena& arena_;
  const TParseTableLookup& tables_;
  uint32_t tokensRead_ = 0;
};

}  // namespace vc
