// The text of a syntax error: the names of the tokens the failing state would have accepted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grammar/ParseTables.h"

namespace vc {

// What went wrong, as front ends tell it apart.
enum class TErrorKind : uint8_t {
  Syntax,          // a token the grammar does not allow there
  EndOfInput,      // the text ended where the grammar wanted more
  NestingTooDeep,  // the parser's stack ran out
  Load,            // the input could not be read
  Write,           // the output could not be written
  Internal,        // the check itself failed
};

// At most 20 names, each followed by a blank, "..." when more were found, or "Unknown" when none
// of the expected tokens has a name. Names from the common-token table come first, keyword names
// after them; ";" leads when the state reduces on it.
std::string SyntaxErrorMessage(const TParseTables& tables, int state);

// Every name the message draws from, in the message's order and without its limit.
std::vector<std::string> ExpectedTokenNames(const TParseTables& tables, int state);

}  // namespace vc
