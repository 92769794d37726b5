// A context-free grammar with precedence levels, read from lalrgen's grammar format.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace lalrgen {

enum class Assoc { Left, Right, NonAssoc };

struct Level {
  std::string Name;  // the <NAME> of a level without tokens, else empty
  Assoc Associativity;
};

// Symbols: a terminal is its token code (>= 0); nonterminal i is -1 - i.
inline bool IsTerminal(int symbol) { return symbol >= 0; }
inline int NonterminalIndex(int symbol) { return -1 - symbol; }
inline int NonterminalSymbol(int index) { return -1 - index; }

struct Rule {
  int Number = 0;          // as written in the grammar file; 0 for the augmented rule
  int Lhs = 0;             // nonterminal index
  std::vector<int> Rhs;    // symbols
  int ExplicitLevel = -1;  // %prec level index, or -1
  int Line = 0;
};

struct Grammar {
  std::vector<std::string> Nonterminals;  // by index
  // Rules[0] is the augmented rule "$accept: start END_OF_INPUT"; the rest in ascending Number.
  std::vector<Rule> Rules;
  std::vector<Level> Levels;               // lowest first; a level's precedence is index + 1
  std::map<int, int> TokenLevel;           // token code -> level index
  int Start = -1;                          // nonterminal index
  int EndToken = 0;

  std::string SymbolName(int symbol) const;
  std::string RuleText(size_t rule) const;
  // Precedence level of a rule: its %prec level, else that of the last token of its right-hand
  // side that has one, else -1.
  int RuleLevel(size_t rule) const;
};

class GrammarError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolves a terminal name ("IDENT", "SELECT", "'('") to its token code, or -1.
using TokenResolver = int (*)(const std::string& name);

Grammar ReadGrammar(const std::string& text, TokenResolver resolve);

}  // namespace lalrgen
