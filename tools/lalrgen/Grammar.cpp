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

namespace {

// A comment runs from '#' to the end of the line, unless the '#' is a quoted character.
void StripComment(std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\'' && i + 2 < line.size() && line[i + 2] == '\'') {
      i += 2;
      continue;
    }
    if (line[i] == '#') {
      line.erase(i);
      return;
    }
  }
}

bool IsNumber(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "SELECT:SqlSelect" -> ("SELECT", "SqlSelect"); a quoted character may itself be ':'.
std::pair<std::string, std::string> SplitRetype(const std::string& word) {
  size_t from = (word.size() >= 3 && word[0] == '\'' && word[2] == '\'') ? 3 : 0;
  size_t colon = word.find(':', from);
  if (colon == std::string::npos) return {word, ""};
  return {word.substr(0, colon), word.substr(colon + 1)};
}

}  // namespace

Grammar ReadGrammar(const std::string& text, TokenResolver resolve, const ReadOptions& options) {
  const std::set<std::string>& defines = options.Defines;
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

  // %ifdef sections: each entry says whether its lines are read, and whether %else was seen.
  struct Section {
    bool Active;
    bool ParentActive;
    bool SawElse;
    int Line;
  };
  std::vector<Section> sections;
  auto active = [&] { return sections.empty() || sections.back().Active; };

  // Numbered rules sort by number; an unnumbered rule right after the rule written before it.
  struct Ordered {
    Rule R;
    int Base;
    size_t Sequence;
  };
  std::vector<Ordered> rules;
  int lastNumber = 0;

  std::istringstream in(text);
  std::string lineText;
  int line = 0;
  int currentLhs = -1;
  while (std::getline(in, lineText)) {
    ++line;
    StripComment(lineText);
    std::istringstream words(lineText);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;

    if (w[0] == "%ifdef" || w[0] == "%ifndef") {
      if (w.size() != 2) Fail(line, w[0] + " takes one name");
      bool set = defines.count(w[1]) > 0;
      bool parent = active();
      sections.push_back({parent && (w[0] == "%ifdef" ? set : !set), parent, false, line});
      continue;
    }
    if (w[0] == "%else") {
      if (sections.empty() || sections.back().SawElse) Fail(line, "%else without %ifdef");
      Section& s = sections.back();
      s.SawElse = true;
      s.Active = s.ParentActive && !s.Active;
      continue;
    }
    if (w[0] == "%endif") {
      if (sections.empty()) Fail(line, "%endif without %ifdef");
      sections.pop_back();
      continue;
    }
    if (!active()) continue;

    if (w[0] == "%start") {
      if (w.size() != 2) Fail(line, "%start takes one name");
      startName = w[1];
      startLine = line;
      continue;
    }
    if (w[0] == "%expect") {
      if (w.size() != 3 || !IsNumber(w[1]) || !IsNumber(w[2]))
        Fail(line, "%expect takes the shift/reduce and the reduce/reduce count");
      g.ExpectShiftReduce = std::stoi(w[1]);
      g.ExpectReduceReduce = std::stoi(w[2]);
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
    if (w.size() == 1 && w[0].size() > 1 && w[0].back() == ':' && w[0].front() != '\'') {
      std::string name = w[0].substr(0, w[0].size() - 1);
      if (!IsNonterminalName(name)) Fail(line, "a rule's left-hand side must be lower case: " + name);
      currentLhs = nonterminal(name);
      defined.insert(currentLhs);
      continue;
    }
    if (w[0][0] == '%' && w[0] != "%empty" && w[0] != "%prec") Fail(line, "unknown directive " + w[0]);
    if (currentLhs < 0) Fail(line, "rule before any left-hand side");
    Rule r;
    size_t first = 0;
    if (IsNumber(w[0])) {
      r.Number = std::stoi(w[0]);
      if (r.Number <= 0) Fail(line, "rule numbers start at 1");
      first = 1;
    }
    r.Lhs = currentLhs;
    r.Line = line;
    // The action, when written, ends the rule.
    auto arrow = std::find(w.begin(), w.end(), "->");
    if (arrow != w.end()) {
      if (arrow + 2 != w.end()) Fail(line, "-> takes one action and ends the rule");
      const std::string& action = *(arrow + 1);
      if (action == "@append") r.Action = ActionKind::Append;
      else if (action == "@statements") r.Action = ActionKind::StatementList;
      else if (action == "@call") r.Action = ActionKind::Call;
      else if (action[0] == '@') Fail(line, "unknown action " + action);
      else {
        if (options.NodeTypeExists && !options.NodeTypeExists(action)) Fail(line, "unknown node type " + action);
        r.Action = ActionKind::Node;
        r.NodeType = action;
      }
      w.erase(arrow, w.end());
    }
    bool empty = false;
    for (size_t i = first; i < w.size(); ++i) {
      if (w[i] == "%empty") {
        if (i != first || !(w.size() == first + 1 || (w.size() == first + 3 && w[first + 1] == "%prec")))
          Fail(line, "%empty must stand alone");
        empty = true;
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
      auto [symbol, retype] = SplitRetype(w[i]);
      if (symbol.empty()) Fail(line, "a symbol is missing before :" + retype);
      if (!retype.empty()) r.Retypes.push_back({static_cast<int>(r.Rhs.size()), retype});
      if (IsNonterminalName(symbol)) {
        int nt = nonterminal(symbol);
        firstUse.emplace(nt, line);
        r.Rhs.push_back(NonterminalSymbol(nt));
      } else {
        r.Rhs.push_back(terminal(symbol, line));
      }
    }
    if (!empty && r.Rhs.empty()) Fail(line, "a rule needs symbols or %empty");
    // The tree action must fit the rule's length.
    if (r.Rhs.empty() && r.Action != ActionKind::Default) Fail(line, "an empty rule has no value and takes no action");
    if (options.RequireActions && r.Rhs.size() >= 2 && r.Action == ActionKind::Default)
      Fail(line, "a rule of several symbols needs an action (-> NodeType, @append or @call)");
    if (r.Action == ActionKind::Append && r.Rhs.size() < 2) Fail(line, "@append needs a list and something to add");
    if (r.Action == ActionKind::Call && r.Rhs.empty()) Fail(line, "@call needs the function's name first");
    int base = r.Number ? r.Number : lastNumber;
    if (r.Number) lastNumber = r.Number;
    rules.push_back({std::move(r), base, rules.size()});
  }
  if (!sections.empty()) Fail(sections.back().Line, "%ifdef without %endif");

  if (startName.empty()) throw GrammarError("no %start");
  auto st = ntIndex.find(startName);
  if (st == ntIndex.end() || !defined.count(st->second)) Fail(startLine, "start symbol has no rules: " + startName);
  g.Start = st->second;
  for (const auto& [nt, useLine] : firstUse)
    if (!defined.count(nt)) Fail(useLine, "nonterminal without rules: " + g.Nonterminals[static_cast<size_t>(nt)]);

  std::stable_sort(rules.begin(), rules.end(), [](const Ordered& a, const Ordered& b) {
    return a.Base != b.Base ? a.Base < b.Base : a.Sequence < b.Sequence;
  });
  std::map<int, int> numberLine;
  for (const auto& o : rules) {
    if (!o.R.Number) continue;
    auto [it, fresh] = numberLine.emplace(o.R.Number, o.R.Line);
    if (!fresh) Fail(o.R.Line, "rule number used twice: " + std::to_string(o.R.Number));
  }

  Rule accept;
  accept.Lhs = 0;
  accept.Rhs = {NonterminalSymbol(g.Start), g.EndToken};
  g.Rules.push_back(accept);
  for (auto& o : rules) g.Rules.push_back(std::move(o.R));
  return g;
}

}  // namespace lalrgen
