// The base of table-driven parsers: the state any generated parser needs.
#pragma once

#include <cstdint>
#include <string>

#include "util/Assertion.h"

namespace vc {

class TOxCustomLexer;

class TOxCustomParser {
 public:
  virtual ~TOxCustomParser() = default;

  // 0 when the parse reached the accept action, 1 when it was abandoned.
  virtual int32_t yyparse() { AssertFail(" Must override TOxCustomParser.yyparse", "Parse/oxyacclib"); }

  int32_t Lookahead = -1;  // -1: none read yet; 0: end of input
  TOxCustomLexer* Lexer = nullptr;
  std::string ErrorText;  // a failure that is not a syntax error
};

}  // namespace vc
