#include "parse/OxLexAutomaton.h"

#include <bitset>
#include <map>
#include <set>
#include <functional>
#include <string>
#include <string_view>

namespace vc {

namespace {

using CharSet = std::bitset<256>;

CharSet Chars(std::string_view chars) {
  CharSet s;
  for (char c : chars) s.set(static_cast<uint8_t>(c));
  return s;
}
CharSet Range(char from, char to) {
  CharSet s;
  for (int c = static_cast<uint8_t>(from); c <= static_cast<uint8_t>(to); ++c) s.set(static_cast<size_t>(c));
  return s;
}
// Every byte except the given ones and the NUL byte, which no rule ever matches.
CharSet AllBut(std::string_view chars) {
  CharSet s = ~Chars(chars);
  s.reset(0);
  return s;
}

// Thompson construction over byte sets.
struct Nfa {
  struct Edge {
    CharSet Set;
    int To;
  };
  std::vector<std::vector<Edge>> Edges;
  std::vector<std::vector<int>> Epsilon;
  std::vector<int> Accept;

  int New() {
    Edges.emplace_back();
    Epsilon.emplace_back();
    Accept.push_back(0);
    return static_cast<int>(Accept.size()) - 1;
  }
};

struct Frag {
  int Start;
  int End;
};

class Builder {
 public:
  explicit Builder(Nfa& n) : n_(n) {}
  Frag Set(const CharSet& s) {
    Frag f{n_.New(), n_.New()};
    n_.Edges[static_cast<size_t>(f.Start)].push_back({s, f.End});
    return f;
  }
  Frag Lit(std::string_view text) {
    Frag f = Set(Chars(text.substr(0, 1)));
    for (size_t i = 1; i < text.size(); ++i) f = Seq(f, Set(Chars(text.substr(i, 1))));
    return f;
  }
  Frag Seq(Frag a, Frag b) {
    Link(a.End, b.Start);
    return {a.Start, b.End};
  }
  template <class... More>
  Frag Seq(Frag a, Frag b, More... more) {
    return Seq(Seq(a, b), more...);
  }
  Frag Alt(Frag a, Frag b) {
    Frag f{n_.New(), n_.New()};
    Link(f.Start, a.Start);
    Link(f.Start, b.Start);
    Link(a.End, f.End);
    Link(b.End, f.End);
    return f;
  }
  Frag Star(Frag a) {
    Frag f{n_.New(), n_.New()};
    Link(f.Start, a.Start);
    Link(f.Start, f.End);
    Link(a.End, a.Start);
    Link(a.End, f.End);
    return f;
  }
  Frag Plus(Frag a) {
    Frag f{a.Start, n_.New()};
    Link(a.End, a.Start);
    Link(a.End, f.End);
    return f;
  }
  Frag Opt(Frag a) {
    Frag f{n_.New(), n_.New()};
    Link(f.Start, a.Start);
    Link(f.Start, f.End);
    Link(a.End, f.End);
    return f;
  }

  void Accept(Frag f, int rule) { n_.Accept[static_cast<size_t>(f.End)] = rule; }
  void Link(int from, int to) { n_.Epsilon[static_cast<size_t>(from)].push_back(to); }

 private:
  Nfa& n_;
};

// Reads one pattern into NFA fragments (recursive descent over alternatives, sequences, items).
class PatternReader {
 public:
  PatternReader(Builder& b, std::string_view text) : b_(b), text_(text) {}

  Frag Read() {
    Frag f = Alternatives();
    if (pos_ != text_.size()) Fail("unexpected character");
    return f;
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw std::invalid_argument(std::string("scanner pattern ") + std::string(text_) + ": " + what + " at " +
                                std::to_string(pos_));
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }

  Frag Alternatives() {
    Frag f = Sequence();
    while (!AtEnd() && Peek() == '|') {
      ++pos_;
      f = b_.Alt(f, Sequence());
    }
    return f;
  }
  Frag Sequence() {
    if (AtEnd() || Peek() == '|' || Peek() == ')') Fail("empty alternative");
    Frag f = Repeated();
    while (!AtEnd() && Peek() != '|' && Peek() != ')') f = b_.Seq(f, Repeated());
    return f;
  }
  Frag Repeated() {
    Frag f = Item();
    while (!AtEnd()) {
      if (Peek() == '*') f = b_.Star(f);
      else if (Peek() == '+') f = b_.Plus(f);
      else if (Peek() == '?') f = b_.Opt(f);
      else break;
      ++pos_;
    }
    return f;
  }
  Frag Item() {
    char c = Peek();
    ++pos_;
    if (c == '(') {
      Frag f = Alternatives();
      if (AtEnd() || Peek() != ')') Fail("missing )");
      ++pos_;
      return f;
    }
    if (c == '[') return b_.Set(Class());
    if (c == '.') return b_.Set(AllBut(""));
    if (c == '*' || c == '+' || c == '?' || c == ')') Fail("misplaced operator");
    if (c == '\\') return b_.Set(Chars(std::string(1, Escaped())));
    return b_.Set(Chars(std::string(1, c)));
  }
  // The character after a backslash (the backslash already read).
  char Escaped() {
    if (AtEnd()) Fail("backslash at the end");
    char c = text_[pos_++];
    switch (c) {
      case 'n': return '\n';
      case 'r': return '\r';
      case 't': return '\t';
      case 'f': return '\f';
      case 'x': {
        if (pos_ + 2 > text_.size()) Fail("short \\x escape");
        int v = std::stoi(std::string(text_.substr(pos_, 2)), nullptr, 16);
        pos_ += 2;
        return static_cast<char>(v);
      }
      default: return c;
    }
  }
  CharSet Class() {
    bool negate = !AtEnd() && Peek() == '^';
    if (negate) ++pos_;
    CharSet s;
    bool first = true;
    while (!AtEnd() && (Peek() != ']' || first)) {
      first = false;
      char from = Peek() == '\\' ? (++pos_, Escaped()) : text_[pos_++];
      char to = from;
      if (pos_ + 1 < text_.size() && Peek() == '-' && text_[pos_ + 1] != ']') {
        ++pos_;
        to = Peek() == '\\' ? (++pos_, Escaped()) : text_[pos_++];
      }
      s |= Range(from, to);
    }
    if (AtEnd()) Fail("missing ]");
    ++pos_;
    if (negate) s = ~s;
    s.reset(0);  // NUL ends the input: no rule ever takes it
    return s;
  }

  Builder& b_;
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

TLexAutomaton::TLexAutomaton(const std::vector<TScanRule>& rules) {
  if (rules.size() > 255) throw std::invalid_argument("a scanner has at most 255 rules");
  Nfa nfa;
  Builder b(nfa);
  int starts[kMaxStartConditions];
  for (int cond = 0; cond < kMaxStartConditions; ++cond) starts[cond] = nfa.New();
  for (size_t i = 0; i < rules.size(); ++i) {
    for (int cond = 0; cond < kMaxStartConditions; ++cond) {
      if (!(rules[i].Conditions & (1u << cond))) continue;
      Frag f = PatternReader(b, rules[i].Pattern).Read();
      nfa.Epsilon[static_cast<size_t>(starts[cond])].push_back(f.Start);
      b.Accept(f, static_cast<int>(i + 1));
    }
  }

  auto closure = [&nfa](std::set<int> states) {
    std::vector<int> work(states.begin(), states.end());
    while (!work.empty()) {
      int s = work.back();
      work.pop_back();
      for (int t : nfa.Epsilon[static_cast<size_t>(s)])
        if (states.insert(t).second) work.push_back(t);
    }
    return states;
  };

  std::map<std::set<int>, uint16_t> ids;
  std::vector<std::set<int>> sets;
  auto idOf = [&](const std::set<int>& s) {
    auto it = ids.find(s);
    if (it != ids.end()) return it->second;
    uint16_t id = static_cast<uint16_t>(sets.size());
    ids.emplace(s, id);
    sets.push_back(s);
    return id;
  };
  for (int cond = 0; cond < kMaxStartConditions; ++cond) entry_[cond] = idOf(closure({starts[cond]}));

  // Bytes that every edge of the NFA treats alike move the automaton alike: the subset
  // construction needs one representative of each such group, not all 256 bytes.
  std::vector<std::vector<int>> groups;
  {
    std::map<std::vector<bool>, size_t> groupOf;
    for (int c = 0; c < 256; ++c) {
      std::vector<bool> signature;
      for (const auto& edges : nfa.Edges)
        for (const auto& e : edges) signature.push_back(e.Set.test(static_cast<size_t>(c)));
      auto [it, fresh] = groupOf.emplace(std::move(signature), groups.size());
      if (fresh) groups.emplace_back();
      groups[it->second].push_back(c);
    }
  }
  for (size_t d = 0; d < sets.size(); ++d) {
    const std::set<int> current = sets[d];
    int rule = 0;
    for (int s : current) {
      int r = nfa.Accept[static_cast<size_t>(s)];
      if (r && (rule == 0 || r < rule)) rule = r;
    }
    accept_.push_back(static_cast<uint8_t>(rule));
    hasTransitions_.push_back(0);
    next_.resize(next_.size() + 256, kDead);
    for (const auto& group : groups) {
      std::set<int> moved;
      for (int s : current)
        for (const auto& e : nfa.Edges[static_cast<size_t>(s)])
          if (e.Set.test(static_cast<size_t>(group[0]))) moved.insert(e.To);
      if (moved.empty()) continue;
      uint16_t target = idOf(closure(moved));
      for (int c : group) next_[d * 256 + static_cast<size_t>(c)] = target;
      hasTransitions_[d] = 1;
    }
  }

  // Compress the columns into byte classes.
  const size_t states = accept_.size();
  std::map<std::vector<uint16_t>, uint8_t> classOf;
  std::vector<std::vector<uint16_t>> columns;
  for (int c = 0; c < 256; ++c) {
    std::vector<uint16_t> column(states);
    for (size_t s = 0; s < states; ++s) column[s] = next_[s * 256 + static_cast<size_t>(c)];
    auto it = classOf.find(column);
    if (it == classOf.end()) {
      it = classOf.emplace(column, static_cast<uint8_t>(columns.size())).first;
      columns.push_back(column);
    }
    byteClass_[c] = it->second;
  }
  classCount_ = static_cast<int>(columns.size());
  next_.assign(states * columns.size(), kDead);
  for (size_t s = 0; s < states; ++s)
    for (size_t k = 0; k < columns.size(); ++k) next_[s * columns.size() + k] = columns[k][s];

  // Runs of a state's own characters (letters of a name, blanks, the text of a comment) are
  // taken with one table lookup per character. NUL always goes the long way: it ends the input.
  loopRow_.assign(states, -1);
  for (size_t s = 0; s < states; ++s) {
    std::vector<uint8_t> stay(256, 0);
    bool any = false;
    for (int c = 1; c < 256; ++c) {
      if (next_[s * columns.size() + byteClass_[c]] == s) {
        stay[static_cast<size_t>(c)] = 1;
        any = true;
      }
    }
    if (!any) continue;
    loopRow_[s] = static_cast<int16_t>(stay_.size() / 256);
    stay_.insert(stay_.end(), stay.begin(), stay.end());
  }
  image_ = {next_.data(), accept_.data(), hasTransitions_.data(), loopRow_.data(), states,
            stay_.data(), stay_.size() / 256, byteClass_, classCount_, entry_};
}

}  // namespace vc
