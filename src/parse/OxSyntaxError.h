// The text of a syntax error: the names of the tokens the failing state would have accepted.
#pragma once

#include <string>

#include "grammar/ParseTables.h"

namespace vc {

// At most 20 names, each followed by a blank, "..." when more were found, or "Unknown" when none
// of the expected tokens has a name. Names from the common-token table come first, keyword names
// after them; ";" leads when the state reduces on it.
std::string SyntaxErrorMessage(const TParseTables& tables, int state);

}  // namespace vc
