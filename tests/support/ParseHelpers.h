// Runs the scanner and parser over a text the way the facade does, for tests.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "parse/Language.h"
#include "parse/OxLex.h"
#include "parse/OxSourceToken.h"
#include "parse/OxYacc.h"

namespace vc::testing {

struct ParseError {
  std::string Token;
  int Line;
  int Column;
  std::string Message;
};

struct ParseOutcome {
  std::unique_ptr<TTreeArena> Arena = std::make_unique<TTreeArena>();
  int Result = -1;
  std::vector<ParseError> Errors;
  TParseTreeNode* Root = nullptr;
  std::vector<TSourceToken*> LeadingTrivia;
};

// With a trace stream, the parser writes every step there (and takes every goto one at a time).
inline ParseOutcome ParseSql(const TLanguage& language, const std::string& text, std::ostream* trace = nullptr) {
  ParseOutcome out;
  TOxLexer lexer(*out.Arena, language);
  lexer.SetInput(text);
  TOxParser parser(*out.Arena, language);
  parser.Lexer = &lexer;
  parser.Trace = trace;
  parser.OnSyntaxError = [&out](TParseErrorEvent& e) {
    const TSourceToken* token = e.Token;
    out.Errors.push_back({std::string(token ? token->Text() : std::string_view()), token ? token->XPos : 0,
                          token ? token->YPos : 0, e.Message});
  };
  out.Result = parser.yyparse();
  out.Root = parser.Root;
  out.LeadingTrivia = parser.LeadingTrivia;
  return out;
}
inline ParseOutcome ParseSql(const std::string& text, std::ostream* trace = nullptr) {
  return ParseSql(CoreLanguage(), text, trace);
}

// The tree as nested display names: "Name(child child)", tokens by their text.
inline std::string ShowTree(const TParseTreeNode* node) {
  if (!node) return "null";
  if (node->IsLeaf()) return std::string(static_cast<const TSourceToken*>(node)->Text());
  std::string s = node->Describe() + "(";
  for (int i = 0; i < node->ChildCount(); ++i) {
    if (i) s += ' ';
    s += ShowTree(node->ChildNodes(i));
  }
  return s + ")";
}

}  // namespace vc::testing
