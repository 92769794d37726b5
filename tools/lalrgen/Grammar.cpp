#include "Grammar.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace lalrgen {

std::string Grammar::SymbolName(int symbol) const {
  if (!IsTerminal(symbol)) return Nonterminals[static_cast<size_t>(NonterminalIndex(symbol))];
  return "#" + std::to_string(symbol);
}

std::string Grammar::RuleText(size_t rule) const {
  const Rule& r = Rules[rule];
  std::string s = Nonterminals[static_cast<size_t>(r.Lhs)] + ":";
  for (int sym : r.Rhs) s += " " + SymbolName(sym);
  return s;
}

int Grammar::RuleLevel(size_t rule) const {
  const Rule& r = Rules[rule];
  if (r.ExplicitLevel >= 0) return r.ExplicitLevel;
  for (auto it = r.Rhs.rbegin(); it != r.Rhs.rend(); ++it) {
    if (!IsTerminal(*it)) continue;
    auto found = TokenLevel.find(*it);
    if (found != TokenLevel.end()) return found->second;
  }
  return -1;
}

namespace {

bool IsNonterminalName(const std::string& w) {
  return !w.empty() && std::islower(static_cast<unsigned char>(w[0]));
}

[[noreturn]] void Fail(int line, const std::string& message) {
  throw GrammarError("line " + std::to_string(line) + ": " + message);
}

}  // namespace

Grammar ReadGrammar(const std::string& text, TokenResolver resolve) {
  Grammar g;
  std::map<std::string, int> ntIndex;
  std::map<std::string, int> levelByName;
  std::set<int> defined;
  std::map<int, int> firstUse;  // nonterminal -> line of first use
  std::string startName;
  int startLine = 0;

  auto nonterminal = [&](const std::string& name) {
    auto it = ntIndex.find(name);
    if (it != ntIndex.end()) return it->second;
    int i = static_cast<int>(g.Nonterminals.size());
    g.Nonterminals.push_back(name);
    ntIndex[name] = i;
    return i;
  };
  auto terminal = [&](const std::string& name, int line) {
    int code = resolve(name);
    if (code < 0) Fail(line, "unknown token " + name);
    return code;
  };

  // The augmented start symbol comes first so that it is nonterminal -1.
  nonterminal("$accept");

  std::istringstream in(text);
  std::string lineText;
  int line = 0;
  int currentLhs = -1;
  std::vector<Rule> rules;
  while (std::getline(in, lineText)) {
    ++line;
    auto hash = lineText.find('#');
    if (hash != std::string::npos) lineText.erase(hash);
    std::istringstream words(lineText);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;

    if (w[0] == "%start") {
      if (w.size() != 2) Fail(line, "%start takes one name");
      startName = w[1];
      startLine = line;
      continue;
    }
    if (w[0] == "%left" || w[0] == "%right" || w[0] == "%nonassoc") {
      Assoc a = w[0] == "%left" ? Assoc::Left : w[0] == "%right" ? Assoc::Right : Assoc::NonAssoc;
      int level = static_cast<int>(g.Levels.size());
      g.Levels.push_back({"", a});
      for (size_t i = 1; i < w.size(); ++i) {
        if (w[i].size() > 2 && w[i].front() == '<' && w[i].back() == '>') {
          std::string name = w[i].substr(1, w[i].size() - 2);
          if (levelByName.count(name)) Fail(line, "level " + name + " declared twice");
          levelByName[name] = level;
          g.Levels.back().Name = name;
          continue;
        }
        int code = terminal(w[i], line);
        if (g.TokenLevel.count(code)) Fail(line, "token " + w[i] + " has two precedence levels");
        g.TokenLevel[code] = level;
      }
      continue;
    }
    if (w.size() == 1 && w[0].back() == ':') {
      std::string name = w[0].substr(0, w[0].size() - 1);
      if (!IsNonterminalName(name)) Fail(line, "a rule's left-hand side must be lower case: " + name);
      currentLhs = nonterminal(name);
      defined.insert(currentLhs);
      continue;
    }
    if (!std::all_of(w[0].begin(), w[0].end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      Fail(line, "expected a rule number, a left-hand side or a directive: " + w[0]);
    if (currentLhs < 0) Fail(line, "rule before any left-hand side");
    Rule r;
    r.Number = std::stoi(w[0]);
    r.Lhs = currentLhs;
    r.Line = line;
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i] == "%empty") {
        if (w.size() != 2 && !(w.size() == 4 && w[2] == "%prec")) Fail(line, "%empty must stand alone");
        continue;
      }
      if (w[i] == "%prec") {
        if (i + 1 >= w.size()) Fail(line, "%prec needs a level");
        const std::string& name = w[i + 1];
        auto lv = levelByName.find(name);
        if (lv != levelByName.end()) {
          r.ExplicitLevel = lv->second;
        } else {
          int code = terminal(name, line);
          auto tl = g.TokenLevel.find(code);
          if (tl == g.TokenLevel.end()) Fail(line, "%prec names a token without precedence: " + name);
          r.ExplicitLevel = tl->second;
        }
        if (i + 2 != w.size()) Fail(line, "%prec must end the rule");
        break;
      }
      if (IsNonterminalName(w[i])) {
        int nt = nonterminal(w[i]);
        firstUse.emplace(nt, line);
        r.Rhs.push_back(NonterminalSymbol(nt));
      } else {
        r.Rhs.push_back(terminal(w[i], line));
      }
    }
    rules.push_back(std::move(r));
  }

  if (startName.empty()) throw GrammarError("no %start");
  auto st = ntIndex.find(startName);
  if (st == ntIndex.end() || !defined.count(st->second)) Fail(startLine, "start symbol has no rules: " + startName);
  g.Start = st->second;
  for (const auto& [nt, useLine] : firstUse)
    if (!defined.count(nt)) Fail(useLine, "nonterminal without rules: " + g.Nonterminals[static_cast<size_t>(nt)]);

  std::stable_sort(rules.begin(), rules.end(), [](const Rule& a, const Rule& b) { return a.Number < b.Number; });
  for (size_t i = 1; i < rules.size(); ++i)
    if (rules[i].Number == rules[i - 1].Number) Fail(rules[i].Line, "rule number used twice: " + std::to_string(rules[i].Number));

  Rule accept;
  accept.Lhs = 0;
  accept.Rhs = {NonterminalSymbol(g.Start), g.EndToken};
  g.Rules.push_back(accept);
  for (auto& r : rules) g.Rules.push_back(std::move(r));
  return g;
}

}  // namespace lalrgen
