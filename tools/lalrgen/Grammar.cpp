#include "Grammar.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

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

namespace {

// Splits a line into words: blanks separate them, and '[', ']', '(', ')' and '|' are words of
// their own unless quoted ('(' is the token, ( opens a group).
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) out.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\'' && i + 2 < line.size() && line[i + 2] == '\'') {
      word += line.substr(i, 3);
      i += 2;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      flush();
    } else if (c == '[' || c == ']' || c == '(' || c == ')' || c == '|') {
      flush();
      out.push_back(std::string(1, c));
    } else {
      word += c;
    }
  }
  flush();
  return out;
}

bool IsBracket(const std::string& w) {
  return w == "[" || w == "]" || w == "(" || w == ")" || w == "|";
}

// The right-hand sides that a written one with [ optional ] parts and ( a | b ) groups stands for:
// an optional part present before absent, a group's alternatives as written, the leftmost choice
// varying slowest. The rules stay rules of the written nonterminal, so no generated name exists
// that a message or a report could show.
class Expander {
 public:
  Expander(const std::vector<std::string>& words, int line) : w_(words), line_(line) {}

  std::vector<std::vector<std::string>> Expand() {
    auto out = Sequence();
    if (pos_ != w_.size()) Fail(line_, "unmatched " + w_[pos_]);
    return out;
  }

 private:
  static constexpr size_t kMaxRules = 64;

  // Symbols up to a closing bracket, a '|' or the end.
  std::vector<std::vector<std::string>> Sequence() {
    std::vector<std::vector<std::string>> out{{}};
    while (pos_ < w_.size() && w_[pos_] != "]" && w_[pos_] != ")" && w_[pos_] != "|") {
      std::vector<std::vector<std::string>> part;
      const std::string& w = w_[pos_++];
      if (w == "[") {
        auto inner = Sequence();
        Close("]");
        part = inner;
        part.push_back({});
      } else if (w == "(") {
        for (;;) {
          auto inner = Sequence();
          part.insert(part.end(), inner.begin(), inner.end());
          if (pos_ < w_.size() && w_[pos_] == "|") {
            ++pos_;
            continue;
          }
          break;
        }
        Close(")");
      } else {
        part = {{w}};
      }
      for (const auto& alternative : part)
        if (alternative.empty() && w == "(") Fail(line_, "a group's alternative is empty: write the group as [ ... ]");
      std::vector<std::vector<std::string>> joined;
      for (const auto& head : out)
        for (const auto& tail : part) {
          joined.push_back(head);
          joined.back().insert(joined.back().end(), tail.begin(), tail.end());
        }
      if (joined.size() > kMaxRules)
        Fail(line_, "the optional parts make more than " + std::to_string(kMaxRules) + " rules: name a part as a rule of its own");
      out = std::move(joined);
    }
    return out;
  }

  void Close(const std::string& bracket) {
    if (pos_ >= w_.size() || w_[pos_] != bracket) Fail(line_, "missing " + bracket);
    ++pos_;
  }

  const std::vector<std::string>& w_;
  int line_;
  size_t pos_ = 0;
};

// A place in a file other than the first is named with its file.
[[noreturn]] void FailAt(const std::string& file, int line, const std::string& message) {
  throw GrammarError((file.empty() ? "" : file + ", ") + "line " + std::to_string(line) + ": " + message);
}

class Reader {
 public:
  Reader(TokenResolver resolve, const ReadOptions& options) : resolve_(std::move(resolve)), options_(options) {
    // The augmented start symbol comes first so that it is nonterminal -1.
    Nonterminal("$accept");
  }

  void ReadFile(const GrammarFile& file, int depth) {
    if (depth > 16) throw GrammarError(file.Path + ": %include nested too deep");
    g_.Files.push_back(file.Path);
    std::string savedFile = file_;
    file_ = g_.Files.size() == 1 ? "" : file.Path;
    size_t savedFloor = sectionFloor_;
    sectionFloor_ = sections_.size();
    std::istringstream in(file.Text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
      ++line;
      try {
        ReadLine(lineText, line, file.Path, depth);
      } catch (const GrammarError& e) {
        // Errors in an included file say which file; the first file's keep the bare line.
        if (file_.empty() || std::string(e.what()).rfind("line ", 0) != 0) throw;
        throw GrammarError(file_ + ", " + e.what());
      }
    }
    if (sections_.size() > sectionFloor_) FailAt(file_, sections_.back().Line, "%ifdef without %endif");
    sectionFloor_ = savedFloor;
    file_ = savedFile;
  }

  Grammar Finish() {
    if (startName_.empty()) throw GrammarError("no %start");
    auto st = ntIndex_.find(startName_);
    if (st == ntIndex_.end() || !defined_.count(st->second))
      FailAt(startFile_, startLine_, "start symbol has no rules: " + startName_);
    g_.Start = st->second;
    for (const auto& [nt, use] : firstUse_)
      if (!defined_.count(nt)) FailAt(use.first, use.second, "nonterminal without rules: " + g_.Nonterminals[static_cast<size_t>(nt)]);

    std::map<int, int> numberLine;
    std::set<int> numbered;  // nonterminals with a numbered rule
    for (const auto& o : rules_) {
      if (!o.R.Number) continue;
      numbered.insert(o.R.Lhs);
      auto [it, fresh] = numberLine.emplace(o.R.Number, o.R.Line);
      if (!fresh) FailAt(o.R.File, o.R.Line, "rule number used twice: " + std::to_string(o.R.Number));
    }
    if (!orders_.empty()) PlaceOrdered(numbered, numberLine);

    std::sort(rules_.begin(), rules_.end(), [](const Ordered& a, const Ordered& b) { return a.Key < b.Key; });
    Rule accept;
    accept.Lhs = 0;
    accept.Rhs = {NonterminalSymbol(g_.Start), g_.EndToken};
    g_.Rules.push_back(accept);
    for (auto& o : rules_) g_.Rules.push_back(std::move(o.R));
    if (!orders_.empty()) NumberByRuleOrder();
    return std::move(g_);
  }

 private:
  // A rule's place: numbered rules by number; an unnumbered one right after the rule written
  // before it, or where a %order line puts its nonterminal: (anchor number, listed, list index,
  // reading order).
  struct Ordered {
    Rule R;
    std::tuple<int, int, size_t, size_t> Key;
  };
  struct OrderLine {
    int After;
    std::vector<std::string> Names;
    int Line;
    std::string File;
  };
  struct Section {
    bool Active;
    bool ParentActive;
    bool SawElse;
    int Line;
  };

  int Nonterminal(const std::string& name) {
    auto it = ntIndex_.find(name);
    if (it != ntIndex_.end()) return it->second;
    int i = static_cast<int>(g_.Nonterminals.size());
    g_.Nonterminals.push_back(name);
    ntIndex_[name] = i;
    return i;
  }

  int Terminal(const std::string& name, int line) {
    int code = resolve_(name);
    if (code < 0) {
      bool word = std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
      Fail(line, "unknown token " + name + (word ? " (a keyword is declared in src/grammar/keywords.txt)" : ""));
    }
    return code;
  }

  bool Active() const { return sections_.empty() || sections_.back().Active; }

  void ReadLine(std::string lineText, int line, const std::string& path, int depth) {
    StripComment(lineText);
    std::vector<std::string> w = Words(lineText);
    if (w.empty()) return;

    if (w[0] == "%ifdef" || w[0] == "%ifndef") {
      if (w.size() != 2) Fail(line, w[0] + " takes one name");
      bool set = options_.Defines.count(w[1]) > 0;
      bool parent = Active();
      sections_.push_back({parent && (w[0] == "%ifdef" ? set : !set), parent, false, line});
      return;
    }
    if (w[0] == "%else") {
      if (sections_.size() <= sectionFloor_ || sections_.back().SawElse) Fail(line, "%else without %ifdef");
      Section& s = sections_.back();
      s.SawElse = true;
      s.Active = s.ParentActive && !s.Active;
      return;
    }
    if (w[0] == "%endif") {
      if (sections_.size() <= sectionFloor_) Fail(line, "%endif without %ifdef");
      sections_.pop_back();
      return;
    }
    if (!Active()) return;

    if (w[0] == "%include") {
      if (w.size() != 2) Fail(line, "%include takes one file name");
      std::string target = w[1];
      size_t slash = path.find_last_of('/');
      if (target.front() != '/' && slash != std::string::npos) target = path.substr(0, slash + 1) + target;
      auto load = [this](const std::string& p) { return options_.Load ? options_.Load(p) : ReadFileText(p); };
      std::optional<std::string> text = load(target);
      for (size_t i = 0; !text && w[1].front() != '/' && i < options_.IncludeDirs.size(); ++i) {
        std::string candidate = options_.IncludeDirs[i] + "/" + w[1];
        text = load(candidate);
        if (text) target = candidate;
      }
      if (!text) Fail(line, "cannot read " + target);
      ReadFile({target, *text}, depth + 1);
      return;
    }
    if (w[0] == "%order") {
      if (w.size() < 3 || !IsNumber(w[1])) Fail(line, "%order takes a rule number (0: before the first) and nonterminals");
      orders_.push_back({std::stoi(w[1]), {w.begin() + 2, w.end()}, line, file_});
      sequence_++;
      return;
    }
    if (w[0] == "%start") {
      if (w.size() != 2) Fail(line, "%start takes one name");
      startName_ = w[1];
      startLine_ = line;
      startFile_ = file_;
      return;
    }
    if (w[0] == "%expect") {
      if (w.size() != 3 || !IsNumber(w[1]) || !IsNumber(w[2]))
        Fail(line, "%expect takes the shift/reduce and the reduce/reduce count");
      g_.ExpectShiftReduce = std::stoi(w[1]);
      g_.ExpectReduceReduce = std::stoi(w[2]);
      return;
    }
    if (w[0] == "%left" || w[0] == "%right" || w[0] == "%nonassoc") {
      Assoc a = w[0] == "%left" ? Assoc::Left : w[0] == "%right" ? Assoc::Right : Assoc::NonAssoc;
      int level = static_cast<int>(g_.Levels.size());
      g_.Levels.push_back({"", a});
      for (size_t i = 1; i < w.size(); ++i) {
        if (w[i].size() > 2 && w[i].front() == '<' && w[i].back() == '>') {
          std::string name = w[i].substr(1, w[i].size() - 2);
          if (levelByName_.count(name)) Fail(line, "level " + name + " declared twice");
          levelByName_[name] = level;
          g_.Levels.back().Name = name;
          continue;
        }
        int code = Terminal(w[i], line);
        if (g_.TokenLevel.count(code)) Fail(line, "token " + w[i] + " has two precedence levels");
        g_.TokenLevel[code] = level;
      }
      return;
    }
    if (w.size() == 1 && w[0].size() > 1 && w[0].back() == ':' && w[0].front() != '\'') {
      std::string name = w[0].substr(0, w[0].size() - 1);
      if (!IsNonterminalName(name)) Fail(line, "a rule's left-hand side must be lower case: " + name);
      currentLhs_ = Nonterminal(name);
      defined_.insert(currentLhs_);
      return;
    }
    if (w[0][0] == '%' && w[0] != "%empty" && w[0] != "%prec") Fail(line, "unknown directive " + w[0]);
    if (currentLhs_ < 0) Fail(line, "rule before any left-hand side");
    ReadRule(w, line);
  }

  void ReadRule(std::vector<std::string> w, int line) {
    Rule r;
    size_t first = 0;
    if (IsNumber(w[0])) {
      r.Number = std::stoi(w[0]);
      if (r.Number <= 0) Fail(line, "rule numbers start at 1");
      first = 1;
    }
    r.Lhs = currentLhs_;
    r.Line = line;
    r.File = file_;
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
        if (options_.NodeTypeExists && !options_.NodeTypeExists(action)) Fail(line, "unknown node type " + action);
        r.Action = ActionKind::Node;
        r.NodeType = action;
      }
      w.erase(arrow, w.end());
    }
    // %prec, when written, ends the symbols; it applies to every rule the brackets make.
    std::vector<std::string> tail;
    auto prec = std::find(w.begin(), w.end(), "%prec");
    if (prec != w.end()) {
      tail.assign(prec, w.end());
      w.erase(prec, w.end());
    }
    std::vector<std::string> symbols(w.begin() + static_cast<long>(first), w.end());
    if (std::none_of(symbols.begin(), symbols.end(), IsBracket)) {
      symbols.insert(symbols.end(), tail.begin(), tail.end());
      AddRule(std::move(r), symbols, line);
      return;
    }
    if (r.Number) Fail(line, "a numbered rule has no optional parts: each rule it makes needs a number");
    if (std::find(symbols.begin(), symbols.end(), "%empty") != symbols.end())
      Fail(line, "%empty must stand alone: an optional part is written [ ... ]");
    int form = 0;
    for (auto& expansion : Expander(symbols, line).Expand()) {
      r.Form = ++form;
      bool empty = expansion.empty();
      if (empty) expansion.push_back("%empty");
      expansion.insert(expansion.end(), tail.begin(), tail.end());
      if (empty && r.Action != ActionKind::Default)
        Fail(line, "without its optional parts the rule is empty, and an empty rule takes no action");
      AddRule(r, expansion, line);
    }
  }

  void AddRule(Rule r, const std::vector<std::string>& w, int line) {
    bool empty = false;
    for (size_t i = 0; i < w.size(); ++i) {
      if (w[i] == "%empty") {
        if (i != 0 || !(w.size() == 1 || (w.size() == 3 && w[1] == "%prec"))) Fail(line, "%empty must stand alone");
        empty = true;
        continue;
      }
      if (w[i] == "%prec") {
        if (i + 1 >= w.size()) Fail(line, "%prec needs a level");
        const std::string& name = w[i + 1];
        auto lv = levelByName_.find(name);
        if (lv != levelByName_.end()) {
          r.ExplicitLevel = lv->second;
        } else {
          int code = Terminal(name, line);
          auto tl = g_.TokenLevel.find(code);
          if (tl == g_.TokenLevel.end()) Fail(line, "%prec names a token without precedence: " + name);
          r.ExplicitLevel = tl->second;
        }
        if (i + 2 != w.size()) Fail(line, "%prec must end the rule");
        break;
      }
      auto [symbol, retype] = SplitRetype(w[i]);
      if (symbol.empty()) Fail(line, "a symbol is missing before :" + retype);
      if (!retype.empty()) r.Retypes.push_back({static_cast<int>(r.Rhs.size()), retype});
      if (IsNonterminalName(symbol)) {
        int nt = Nonterminal(symbol);
        firstUse_.emplace(nt, std::pair<std::string, int>{file_, line});
        r.Rhs.push_back(NonterminalSymbol(nt));
      } else {
        r.Rhs.push_back(Terminal(symbol, line));
      }
    }
    if (!empty && r.Rhs.empty()) Fail(line, "a rule needs symbols or %empty");
    // The tree action must fit the rule's length.
    if (r.Rhs.empty() && r.Action != ActionKind::Default) Fail(line, "an empty rule has no value and takes no action");
    if (options_.RequireActions && r.Rhs.size() >= 2 && r.Action == ActionKind::Default)
      Fail(line, "a rule of several symbols needs an action (-> NodeType, @append or @call)");
    if (r.Action == ActionKind::Append && r.Rhs.size() < 2) Fail(line, "@append needs a list and something to add");
    if (r.Action == ActionKind::Call && r.Rhs.empty()) Fail(line, "@call needs the function's name first");
    if (r.Number) lastNumber_ = r.Number;
    int base = r.Number ? r.Number : lastNumber_;
    rules_.push_back({std::move(r), {base, 0, 0, sequence_++}});
  }

  // The %order lines give every nonterminal whose rules are all unnumbered its place, wherever
  // its rules were written; a nonterminal left out would take its place from its file's position.
  void PlaceOrdered(const std::set<int>& numbered, const std::map<int, int>& numberLine) {
    std::map<int, std::tuple<int, size_t>> placeOf;  // nonterminal -> (anchor, index in the lists)
    for (const OrderLine& o : orders_) {
      auto fail = [&](const std::string& message) { FailAt(o.File, o.Line, message); };
      if (o.After != 0 && !numberLine.count(o.After)) fail("%order follows rule " + std::to_string(o.After) + ", which does not exist");
      for (const std::string& name : o.Names) {
        auto it = ntIndex_.find(name);
        if (it == ntIndex_.end() || !defined_.count(it->second)) fail("%order names " + name + ", which has no rules");
        if (numbered.count(it->second)) fail("%order names " + name + ", whose rules are numbered");
        if (!placeOf.emplace(it->second, std::tuple<int, size_t>{o.After, placeOf.size()}).second)
          fail("%order names " + name + " twice");
      }
    }
    for (Ordered& o : rules_) {
      if (o.R.Number) continue;
      auto it = placeOf.find(o.R.Lhs);
      if (it == placeOf.end()) {
        if (!numbered.count(o.R.Lhs))
          FailAt(o.R.File, o.R.Line, g_.Nonterminals[static_cast<size_t>(o.R.Lhs)] +
                                         " has no place in the rule order: name it in a %order line");
        continue;
      }
      o.Key = {std::get<0>(it->second), 1, std::get<1>(it->second), std::get<3>(o.Key)};
    }
  }

  // With the rule order explicit, nonterminals are numbered by their first place in it instead
  // of by their first mention on disk, so that the tables do not depend on which file holds what.
  void NumberByRuleOrder() {
    std::vector<int> newIndex(g_.Nonterminals.size(), -1);
    std::vector<std::string> names;
    auto number = [&](int nt) {
      int& n = newIndex[static_cast<size_t>(nt)];
      if (n < 0) {
        n = static_cast<int>(names.size());
        names.push_back(g_.Nonterminals[static_cast<size_t>(nt)]);
      }
      return n;
    };
    for (Rule& r : g_.Rules) {
      r.Lhs = number(r.Lhs);
      for (int& symbol : r.Rhs)
        if (!IsTerminal(symbol)) symbol = NonterminalSymbol(number(NonterminalIndex(symbol)));
    }
    g_.Start = newIndex[static_cast<size_t>(g_.Start)];
    g_.Nonterminals = std::move(names);
  }

  TokenResolver resolve_;
  const ReadOptions& options_;
  Grammar g_;
  std::map<std::string, int> ntIndex_;
  std::map<std::string, int> levelByName_;
  std::set<int> defined_;
  std::map<int, std::pair<std::string, int>> firstUse_;  // nonterminal -> file and line of first use
  std::string startName_;
  std::string startFile_;
  int startLine_ = 0;
  std::vector<Section> sections_;  // open %ifdef sections
  size_t sectionFloor_ = 0;        // those opened before the current file
  std::vector<Ordered> rules_;
  std::vector<OrderLine> orders_;
  int lastNumber_ = 0;
  size_t sequence_ = 0;
  int currentLhs_ = -1;
  std::string file_;  // the file being read, empty for the first
};

}  // namespace

Grammar ReadGrammar(const std::vector<GrammarFile>& files, TokenResolver resolve, const ReadOptions& options) {
  Reader reader(std::move(resolve), options);
  for (const GrammarFile& f : files) reader.ReadFile(f, 0);
  return reader.Finish();
}

Grammar ReadGrammar(const std::string& text, TokenResolver resolve, const ReadOptions& options) {
  return ReadGrammar(std::vector<GrammarFile>{{"", text}}, std::move(resolve), options);
}

std::optional<std::string> ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string OrderLines(const Grammar& g) {
  std::set<int> numbered;
  for (const Rule& r : g.Rules)
    if (r.Number) numbered.insert(r.Lhs);
  std::string out;
  std::set<int> listed;
  int after = 0, onLine = 0, lineAfter = -1;
  for (size_t i = 1; i < g.Rules.size(); ++i) {
    const Rule& r = g.Rules[i];
    if (r.Number) after = r.Number;
    if (numbered.count(r.Lhs) || !listed.insert(r.Lhs).second) continue;
    if (onLine == 8 || lineAfter != after) {
      if (onLine) out += "\n";
      out += "%order " + std::to_string(after);
      onLine = 0;
      lineAfter = after;
    }
    out += " " + g.Nonterminals[static_cast<size_t>(r.Lhs)];
    ++onLine;
  }
  if (onLine) out += "\n";
  return out;
}

}  // namespace lalrgen
