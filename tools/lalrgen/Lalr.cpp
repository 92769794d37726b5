#include "Lalr.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>

namespace lalrgen {

namespace {

// A set of token codes.
class TokenSet {
 public:
  explicit TokenSet(int maxToken = 0) : words_(static_cast<size_t>(maxToken / 64 + 1), 0) {}
  void Add(int t) { words_[static_cast<size_t>(t) / 64] |= uint64_t{1} << (t % 64); }
  bool Has(int t) const { return (words_[static_cast<size_t>(t) / 64] >> (t % 64)) & 1; }
  void Union(const TokenSet& o) {
    for (size_t i = 0; i < words_.size(); ++i) words_[i] |= o.words_[i];
  }
  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < words_.size(); ++i)
      for (uint64_t w = words_[i]; w; w &= w - 1) f(static_cast<int>(i * 64 + static_cast<size_t>(__builtin_ctzll(w))));
  }

 private:
  std::vector<uint64_t> words_;
};

// The relation closure of DeRemer and Pennello: F(x) = F'(x) united with F(y) for all y R* x.
void Digraph(const std::vector<std::vector<int>>& relation, std::vector<TokenSet>& sets) {
  const int n = static_cast<int>(relation.size());
  const int infinity = n + 2;
  std::vector<int> depth(static_cast<size_t>(n), 0);
  std::vector<int> stack;
  // Iterative traversal: frames of (node, next edge index).
  for (int start = 0; start < n; ++start) {
    if (depth[static_cast<size_t>(start)] != 0) continue;
    struct Frame {
      int Node;
      size_t Edge;
      int Depth;
    };
    std::vector<Frame> frames;
    auto enter = [&](int x) {
      stack.push_back(x);
      depth[static_cast<size_t>(x)] = static_cast<int>(stack.size());
      frames.push_back({x, 0, static_cast<int>(stack.size())});
    };
    enter(start);
    while (!frames.empty()) {
      const int x = frames.back().Node;
      size_t& edge = frames.back().Edge;
      const auto& out = relation[static_cast<size_t>(x)];
      if (edge < out.size()) {
        int y = out[edge++];
        if (depth[static_cast<size_t>(y)] == 0) {
          enter(y);
        } else {
          depth[static_cast<size_t>(x)] = std::min(depth[static_cast<size_t>(x)], depth[static_cast<size_t>(y)]);
          sets[static_cast<size_t>(x)].Union(sets[static_cast<size_t>(y)]);
        }
        continue;
      }
      // All successors done.
      const int d = frames.back().Depth;
      if (depth[static_cast<size_t>(x)] == d) {
        for (;;) {
          int top = stack.back();
          stack.pop_back();
          depth[static_cast<size_t>(top)] = infinity;
          if (top == x) break;
          sets[static_cast<size_t>(top)] = sets[static_cast<size_t>(x)];
        }
      }
      int finished = x;
      frames.pop_back();
      if (!frames.empty()) {
        int parent = frames.back().Node;
        depth[static_cast<size_t>(parent)] =
            std::min(depth[static_cast<size_t>(parent)], depth[static_cast<size_t>(finished)]);
        sets[static_cast<size_t>(parent)].Union(sets[static_cast<size_t>(finished)]);
      }
    }
  }
}

}  // namespace

int Automaton::ActionEntries() const {
  int n = 0;
  for (const auto& s : States) n += static_cast<int>(s.Actions.size());
  return n;
}

int Automaton::GotoEntries() const {
  int n = 0;
  for (const auto& s : States) n += static_cast<int>(s.Gotos.size());
  return n;
}

int Automaton::LargestState() const {
  size_t n = 0;
  for (const auto& s : States) n = std::max(n, s.Actions.size());
  return static_cast<int>(n);
}

Automaton BuildLalr(const Grammar& g) {
  Automaton a;
  const size_t ruleCount = g.Rules.size();
  const size_t ntCount = g.Nonterminals.size();

  // Item numbering.
  for (size_t r = 0; r < ruleCount; ++r) {
    a.ItemBase.push_back(static_cast<int>(a.ItemRule.size()));
    for (size_t d = 0; d <= g.Rules[r].Rhs.size(); ++d) {
      a.ItemRule.push_back(static_cast<int>(r));
      a.ItemDot.push_back(static_cast<int>(d));
    }
  }
  auto nextSymbol = [&](int item, int& symbol) {
    const Rule& r = g.Rules[static_cast<size_t>(a.ItemRule[static_cast<size_t>(item)])];
    size_t d = static_cast<size_t>(a.ItemDot[static_cast<size_t>(item)]);
    if (d >= r.Rhs.size()) return false;
    symbol = r.Rhs[d];
    return true;
  };
  const int acceptItem = a.ItemBase[0] + 1;  // $accept: start . END_OF_INPUT

  std::vector<std::vector<int>> rulesOf(ntCount);
  for (size_t r = 1; r < ruleCount; ++r) rulesOf[static_cast<size_t>(g.Rules[r].Lhs)].push_back(static_cast<int>(r));

  int maxToken = g.EndToken;
  for (const auto& r : g.Rules)
    for (int s : r.Rhs)
      if (IsTerminal(s)) maxToken = std::max(maxToken, s);

  // Canonical LR(0) automaton.
  std::map<std::vector<int>, int> stateOf;
  std::vector<std::vector<int>> closures;
  auto closure = [&](const std::vector<int>& kernel) {
    std::vector<int> items = kernel;
    std::vector<char> added(ntCount, 0);
    for (size_t i = 0; i < items.size(); ++i) {
      int sym;
      if (!nextSymbol(items[i], sym) || IsTerminal(sym)) continue;
      size_t nt = static_cast<size_t>(NonterminalIndex(sym));
      if (added[nt]) continue;
      added[nt] = 1;
      for (int r : rulesOf[nt]) items.push_back(a.ItemBase[static_cast<size_t>(r)]);
    }
    return items;
  };
  auto addState = [&](std::vector<int> kernel) {
    std::sort(kernel.begin(), kernel.end());
    auto it = stateOf.find(kernel);
    if (it != stateOf.end()) return it->second;
    int id = static_cast<int>(a.States.size());
    stateOf.emplace(kernel, id);
    State s;
    s.Kernel = std::move(kernel);
    a.States.push_back(std::move(s));
    return id;
  };
  addState({a.ItemBase[0]});
  for (size_t s = 0; s < a.States.size(); ++s) {
    closures.push_back(closure(a.States[s].Kernel));
    std::vector<int> order;
    std::map<int, std::vector<int>> next;
    for (int item : closures[s]) {
      int sym;
      if (!nextSymbol(item, sym) || item == acceptItem) continue;
      auto& k = next[sym];
      if (k.empty()) order.push_back(sym);
      k.push_back(item + 1);
    }
    for (int sym : order) {
      int target = addState(next[sym]);
      a.States[s].Transitions.push_back({sym, target});
    }
  }
  const size_t stateCount = a.States.size();
  auto gotoOf = [&](int state, int symbol) {
    for (const auto& [sym, target] : a.States[static_cast<size_t>(state)].Transitions)
      if (sym == symbol) return target;
    return -1;
  };

  // Nullable nonterminals.
  std::vector<char> nullable(ntCount, 0);
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 1; r < ruleCount; ++r) {
      const Rule& rule = g.Rules[r];
      if (nullable[static_cast<size_t>(rule.Lhs)]) continue;
      bool all = std::all_of(rule.Rhs.begin(), rule.Rhs.end(),
                             [&](int s) { return !IsTerminal(s) && nullable[static_cast<size_t>(NonterminalIndex(s))]; });
      if (all) nullable[static_cast<size_t>(rule.Lhs)] = changed = true;
    }
  }
  auto isNullable = [&](int s) { return !IsTerminal(s) && nullable[static_cast<size_t>(NonterminalIndex(s))]; };

  // Nonterminal transitions.
  std::vector<std::pair<int, int>> ntTrans;  // (state, symbol)
  std::map<std::pair<int, int>, int> ntTransIndex;
  for (size_t s = 0; s < stateCount; ++s)
    for (const auto& [sym, target] : a.States[s].Transitions)
      if (!IsTerminal(sym)) {
        ntTransIndex[{static_cast<int>(s), sym}] = static_cast<int>(ntTrans.size());
        ntTrans.push_back({static_cast<int>(s), sym});
      }
  const size_t transCount = ntTrans.size();

  // Direct reads and the reads relation.
  std::vector<TokenSet> sets(transCount, TokenSet(maxToken));
  std::vector<std::vector<int>> reads(transCount);
  for (size_t x = 0; x < transCount; ++x) {
    int target = gotoOf(ntTrans[x].first, ntTrans[x].second);
    for (const auto& [sym, t2] : a.States[static_cast<size_t>(target)].Transitions) {
      if (IsTerminal(sym)) sets[x].Add(sym);
      else if (isNullable(sym)) reads[x].push_back(ntTransIndex[{target, sym}]);
    }
    for (int item : a.States[static_cast<size_t>(target)].Kernel)
      if (item == acceptItem) sets[x].Add(g.EndToken);
  }
  Digraph(reads, sets);  // sets now hold Read

  // Includes and lookback.
  std::vector<std::vector<int>> includes(transCount);
  std::map<std::pair<int, int>, std::vector<int>> lookback;  // (state, rule) -> transitions
  for (size_t x = 0; x < transCount; ++x) {
    const int from = ntTrans[x].first;
    const int lhs = NonterminalIndex(ntTrans[x].second);
    for (int r : rulesOf[static_cast<size_t>(lhs)]) {
      const auto& rhs = g.Rules[static_cast<size_t>(r)].Rhs;
      int state = from;
      for (size_t i = 0; i < rhs.size(); ++i) {
        int sym = rhs[i];
        if (!IsTerminal(sym)) {
          bool restNullable = std::all_of(rhs.begin() + static_cast<long>(i) + 1, rhs.end(), isNullable);
          if (restNullable) includes[static_cast<size_t>(ntTransIndex[{state, sym}])].push_back(static_cast<int>(x));
        }
        state = gotoOf(state, sym);
      }
      lookback[{state, r}].push_back(static_cast<int>(x));
    }
  }
  Digraph(includes, sets);  // sets now hold Follow

  // Actions with conflict resolution.
  for (size_t s = 0; s < stateCount; ++s) {
    State& st = a.States[s];
    std::map<int, int> shift;  // token -> target (0 for accept)
    bool accept = false;
    for (const auto& [sym, target] : st.Transitions)
      if (IsTerminal(sym)) shift[sym] = target;
    std::map<int, std::vector<int>> reduce;  // token -> rules
    for (int item : closures[s]) {
      int rule = a.ItemRule[static_cast<size_t>(item)];
      if (item == acceptItem) accept = true;
      if (rule == 0 || a.ItemDot[static_cast<size_t>(item)] != static_cast<int>(g.Rules[static_cast<size_t>(rule)].Rhs.size()))
        continue;
      TokenSet la(maxToken);
      auto lb = lookback.find({static_cast<int>(s), rule});
      if (lb != lookback.end())
        for (int x : lb->second) la.Union(sets[static_cast<size_t>(x)]);
      la.ForEach([&](int t) { reduce[t].push_back(rule); });
    }

    std::vector<std::pair<int, int>> reductions;  // (rule, token)
    for (auto& [token, rules] : reduce) {
      std::sort(rules.begin(), rules.end());
      for (size_t i = 1; i < rules.size(); ++i) {
        ++a.ReduceReduce;
        a.Conflicts.push_back({Conflict::Kind::ReduceReduce, static_cast<int>(s), token, rules[i], rules[0], false,
                               "reduce by the earlier rule"});
      }
      int rule = rules[0];
      bool hasShift = shift.count(token) || (accept && token == g.EndToken);
      if (!hasShift) {
        reductions.push_back({rule, token});
        continue;
      }
      ++a.ShiftReduce;
      int ruleLevel = g.RuleLevel(static_cast<size_t>(rule));
      auto tl = g.TokenLevel.find(token);
      int tokenLevel = tl == g.TokenLevel.end() ? -1 : tl->second;
      Conflict c{Conflict::Kind::ShiftReduce, static_cast<int>(s), token, rule, 0, false, ""};
      if (ruleLevel < 0 || tokenLevel < 0) {
        ++a.ShiftReduceWithoutPrecedence;
        c.WithoutPrecedence = true;
        c.Resolution = "shift";
      } else if (ruleLevel > tokenLevel) {
        c.Resolution = "reduce";
      } else if (ruleLevel < tokenLevel) {
        c.Resolution = "shift";
      } else {
        switch (g.Levels[static_cast<size_t>(ruleLevel)].Associativity) {
          case Assoc::Left: c.Resolution = "reduce"; break;
          case Assoc::Right: c.Resolution = "shift"; break;
          case Assoc::NonAssoc: c.Resolution = "error"; break;
        }
      }
      if (c.Resolution == "reduce") {
        shift.erase(token);
        reductions.push_back({rule, token});
      } else if (c.Resolution == "error") {
        shift.erase(token);
        st.ErrorTokens.push_back(token);
      }
      a.Conflicts.push_back(std::move(c));
    }

    // Entry order: shifts by token, then reductions by rule and token.
    if (accept) st.Actions.push_back({g.EndToken, 0});
    for (const auto& [token, target] : shift) st.Actions.push_back({token, target});
    std::sort(reductions.begin(), reductions.end());
    for (const auto& [rule, token] : reductions) st.Actions.push_back({token, -rule});

    bool onlyOneRule = !accept && shift.empty() && !reductions.empty() &&
                       std::all_of(reductions.begin(), reductions.end(),
                                   [&](const auto& p) { return p.first == reductions.front().first; });
    if (onlyOneRule) {
      st.DefaultReduction = -reductions.front().first;
      st.Actions.clear();
    }

    for (const auto& [sym, target] : st.Transitions)
      if (!IsTerminal(sym)) st.Gotos.push_back({sym, target});
    std::sort(st.Gotos.begin(), st.Gotos.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  }
  return a;
}

std::string ConflictMismatch(const Grammar& g, const Automaton& a) {
  int sr = std::max(g.ExpectShiftReduce, 0), rr = std::max(g.ExpectReduceReduce, 0);
  if (a.ShiftReduce == sr && a.ReduceReduce == rr) return "";
  return std::to_string(a.ShiftReduce) + " shift/reduce and " + std::to_string(a.ReduceReduce) +
         " reduce/reduce conflicts, but %expect declares " + std::to_string(sr) + " and " + std::to_string(rr);
}

}  // namespace lalrgen
