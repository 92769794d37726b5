// The rules of a scanner: each rule's pattern, the start conditions it runs in and its action, in
// one row. A language's scanner is its list of rules; the automaton is built from the list and the
// scanner runs the winning row's action.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vc {

class TOxLexer;

// Start conditions (values of the scanner's start state). Exclusive: a literal's conditions run
// only their own rules, so text inside a literal is never taken for something else.
enum StartCondition : int {
  scInitial = 0,
  scNormal = 2,
  scInComment = 4,
  scInQuotedIdent = 6,
  scInString = 8,
  scPlusText = 10,   // the rest of a script command line taken as text
  scPlusWords = 12,  // the rest of a script command line taken as words
  scForeignSource = 14,  // the Java or JavaScript text after AS in CREATE JAVA / MLE MODULE
  scOpaqueParens = 16,  // after ACCESS PARAMETERS: the driver's text in parentheses
};
constexpr int kMaxStartConditions = 8;
// The automaton's entry for a start condition; the initial and the normal condition share one.
constexpr int ConditionIndex(int startCondition) { return startCondition <= scNormal ? 0 : startCondition / 2 - 1; }
constexpr uint8_t In(int startCondition) { return static_cast<uint8_t>(1u << ConditionIndex(startCondition)); }

enum class TScanActionKind : uint8_t {
  Code,     // the token of the rule's code
  Keyword,  // a keyword's code, or IDENT
  Self,     // the token of the matched character
  Custom,   // the rule's action function decides
};

using TScanAction = void (*)(TOxLexer& lexer, std::string_view match);

struct TScanRule {
  const char* Name;
  uint8_t Conditions;   // In(...) of every start condition the rule runs in
  const char* Pattern;  // see TLexAutomaton for the syntax
  TScanActionKind Kind;
  int32_t Code = 0;              // for Code
  TScanAction Action = nullptr;  // for Custom: calls lexer.Return(code) to end the token
  // Characters at the end of the pattern that are only looked at, not taken (a trailing context).
  uint8_t TrailingContext = 0;
};

// The action of an integer rule: ICONST with its value, FCONST when it does not fit 31 bits.
void ScanInteger(TOxLexer& lexer, std::string_view digits);

// The rules of the core SQL scanner, in priority order (the earlier rule wins a tie).
const std::vector<TScanRule>& CoreScanRules();

}  // namespace vc
