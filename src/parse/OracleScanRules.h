// The scanner of the oracle dialect: Oracle's lexical rules (literals, operators, bind and
// substitution variables, q-quoted strings) and the script runner's line rules ("/" and "." lines,
// command lines, the trailing "-" that continues a line).
#pragma once

#include <vector>

#include "parse/OxLex.h"
#include "parse/ScanRules.h"

namespace vc {

// The rules, in priority order.
const std::vector<TScanRule>& OracleScanRules();

// Follows the script through its statements: a line's first word at the start of a statement may
// be a script command (the rest of its line is then scanned as text or words); a statement that
// opens a unit (a type declaration, and the PL/SQL units) is ended only by a "/" or "." line.
int OracleTokenHook(TOxLexer& lexer, int code);

// The script command a word names (with the runner's abbreviations), or 0.
int32_t ScriptCommandCode(std::string_view word);

}  // namespace vc
