// The grammar against the keyword vocabulary (src/grammar/keywords.txt): a dialect's grammar may
// use only that dialect's keywords, should use each of them, and lists each in the one category
// the vocabulary gives it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Grammar.h"

namespace lalrgen {

struct VocabularyWord {
  std::string Name;
  int Code = 0;
  std::set<std::string> Dialects;
  std::string Category;  // the category nonterminal that lists it
};

// The vocabulary this build generated.
std::vector<VocabularyWord> BuiltVocabulary();

// Every disagreement between a dialect's grammar and the vocabulary, one message each: a keyword
// a rule uses that the vocabulary lacks or does not give the dialect; a keyword of the dialect
// that no rule uses besides its category's; a keyword missing from its category or listed in
// another. Categories are checked when the grammar defines category nonterminals.
std::vector<std::string> CheckVocabulary(const Grammar& g, const std::vector<VocabularyWord>& words,
                                         const std::string& dialect);

}  // namespace lalrgen
