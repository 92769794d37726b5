#include "VocabularyCheck.h"

#include <map>

#include "parse/OxTokens.h"

namespace lalrgen {

std::vector<VocabularyWord> BuiltVocabulary() {
  std::vector<VocabularyWord> words;
  auto add = [&words](const char* name, bool core, bool oracle, const char* category) {
    VocabularyWord w{name, vc::AnyKeywordCode(name).value_or(-1), {}, category};
    if (core) w.Dialects.insert("core");
    if (oracle) w.Dialects.insert("oracle");
    words.push_back(std::move(w));
  };
#define V(name, core, oracle, category) add(#name, core, oracle, category);
#include "parse/KeywordVocabulary.def"
#undef V
  return words;
}

std::vector<std::string> CheckVocabulary(const Grammar& g, const std::vector<VocabularyWord>& words,
                                         const std::string& dialect) {
  std::vector<std::string> problems;
  std::map<int, const VocabularyWord*> byCode;
  std::set<std::string> categories;
  for (const VocabularyWord& w : words) {
    byCode[w.Code] = &w;
    categories.insert(w.Category);
  }
  std::set<std::string> definedCategories;
  for (const Rule& r : g.Rules)
    if (categories.count(g.Nonterminals[static_cast<size_t>(r.Lhs)]))
      definedCategories.insert(g.Nonterminals[static_cast<size_t>(r.Lhs)]);

  std::set<int> used, reported;
  std::map<int, std::set<std::string>> listedIn;  // keyword -> the categories that list it
  for (size_t i = 1; i < g.Rules.size(); ++i) {
    const Rule& r = g.Rules[i];
    const std::string& lhs = g.Nonterminals[static_cast<size_t>(r.Lhs)];
    bool categoryRule = definedCategories.count(lhs) && r.Rhs.size() == 1;
    for (int symbol : r.Rhs) {
      if (!IsTerminal(symbol)) continue;
      if (vc::IsSqlPlusWordCode(symbol) || !vc::KeywordName(symbol)) continue;
      auto it = byCode.find(symbol);
      if (it == byCode.end() || !it->second->Dialects.count(dialect)) {
        if (reported.insert(symbol).second)
          problems.push_back("rule " + r.Label() + " uses " + vc::TokenCodeName(symbol) + ", which the vocabulary " +
                             (it == byCode.end() ? "lacks" : "does not give the " + dialect + " dialect"));
        continue;
      }
      if (categoryRule) listedIn[symbol].insert(lhs);
      else used.insert(symbol);
    }
  }
  for (const VocabularyWord& w : words) {
    if (!w.Dialects.count(dialect)) continue;
    // The core dialect's table is the original system's: it holds words no core rule uses.
    if (!used.count(w.Code) && dialect != "core") problems.push_back(w.Name + ": no rule uses it (its category aside)");
    if (definedCategories.empty()) continue;
    const std::set<std::string>& in = listedIn[w.Code];
    if (!definedCategories.count(w.Category))
      problems.push_back(w.Name + ": its category " + w.Category + " has no rules");
    else if (!in.count(w.Category))
      problems.push_back(w.Name + ": missing from its category " + w.Category);
    for (const std::string& other : in)
      if (other != w.Category) problems.push_back(w.Name + ": listed in " + other + ", but its category is " + w.Category);
  }
  return problems;
}

}  // namespace lalrgen
