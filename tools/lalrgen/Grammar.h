// A context-free grammar with precedence levels, read from lalrgen's grammar format.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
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

// What a reduction by the rule builds (the tree action written after "->").
enum class ActionKind { Default, Node, Append, StatementList, Call };

struct Retype {
  int Position;          // 0-based index into the right-hand side
  std::string TokenType;  // an enumerator of the token types without its "tk" prefix
};

struct Rule {
  int Number = 0;          // as written in the grammar file; 0 for the augmented rule and unnumbered rules
  int Lhs = 0;             // nonterminal index
  std::vector<int> Rhs;    // symbols
  int ExplicitLevel = -1;  // %prec level index, or -1
  int Line = 0;
  std::string File;        // the file it was read from; empty for the first file
  int Form = 0;            // which of the rules a line with optional parts makes (from 1), or 0
  ActionKind Action = ActionKind::Default;
  std::string NodeType;    // for ActionKind::Node: the node-type enumerator without its "nt" prefix
  std::vector<Retype> Retypes;
  // How the rule is named in reports: its number, or where it was written when it has none.
  std::string Label() const {
    if (Number) return std::to_string(Number);
    return "at " + (File.empty() ? std::string() : File + " ") + "line " + std::to_string(Line) +
           (Form ? ", form " + std::to_string(Form) : "");
  }
};

struct Grammar {
  std::vector<std::string> Nonterminals;  // by index
  // Rules[0] is the augmented rule "$accept: start END_OF_INPUT"; the rest in ascending Number.
  std::vector<Rule> Rules;
  std::vector<Level> Levels;               // lowest first; a level's precedence is index + 1
  std::map<int, int> TokenLevel;           // token code -> level index
  int Start = -1;                          // nonterminal index
  int EndToken = 0;
  // %expect: the shift/reduce and reduce/reduce conflicts the grammar declares (-1: none declared).
  int ExpectShiftReduce = -1;
  int ExpectReduceReduce = -1;
  std::vector<std::string> Files;          // every file read, the first one given first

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
using TokenResolver = std::function<int(const std::string& name)>;
// Whether a node-type name (without "nt") exists; null accepts every name.
using NodeTypeChecker = bool (*)(const std::string& name);

// The text of the file at a path, or nothing when it cannot be read.
using FileLoader = std::function<std::optional<std::string>(const std::string& path)>;

struct ReadOptions {
  std::set<std::string> Defines;             // the names that %ifdef sections test
  NodeTypeChecker NodeTypeExists = nullptr;  // null: node-type names are not checked
  // Whether every rule of two or more symbols must say what it builds (a grammar for the engine).
  bool RequireActions = false;
  // Reads the files that %include names (a path relative to the including file's folder); null
  // reads them from disk.
  FileLoader Load = nullptr;
  // Where %include looks for a file that the including file's folder does not have (generated
  // files live in the build folder).
  std::vector<std::string> IncludeDirs = {};
};

// One file of a grammar: its path (for %include and for messages) and its text.
struct GrammarFile {
  std::string Path;
  std::string Text;
};

// A grammar from one text; %include reads files relative to the current folder.
Grammar ReadGrammar(const std::string& text, TokenResolver resolve, const ReadOptions& options = {});
// A grammar from several files, read one after the other as if each ended where the next begins
// (a %ifdef section may not cross from one to the next).
Grammar ReadGrammar(const std::vector<GrammarFile>& files, TokenResolver resolve, const ReadOptions& options = {});

// The file at a path, or nothing.
std::optional<std::string> ReadFileText(const std::string& path);

// The place every rule without a number takes, written as the %order lines that keep it: the
// nonterminals whose rules are all unnumbered, in rule order, each run after the numbered rule
// that precedes it. For moving rules between files without changing the rule order.
std::string OrderLines(const Grammar& g);

}  // namespace lalrgen
