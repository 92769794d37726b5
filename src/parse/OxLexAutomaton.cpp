#include "parse/OxLexAutomaton.h"

#include <bitset>
#include <map>
#include <set>
#include <functional>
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

const CharSet kSpace = Chars(" \t\f");
const CharSet kLineEnd = Chars("\n\r");
const CharSet kDigit = Range('0', '9');
const CharSet kIdentStart = Range('A', 'Z') | Range('a', 'z') | Chars("_#$") | (~CharSet() & ~Range('\0', '\x7f'));
const CharSet kIdentChar = kIdentStart | kDigit;
const CharSet kOperatorChar = Chars("~!@#^&|`?$+-*/%<>=");
const CharSet kSelfChar = Chars(",()[].;$:+-*/%^<>=");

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

// A piece two rules share; not a rule of its own.
constexpr int kDecimalNumber = 100;

// The pattern of one rule. Each call builds fresh states.
Frag Pattern(Builder& b, int rule) {
  switch (rule) {
    case ruleLineComment:  // -- and anything up to the line end
      return b.Seq(b.Lit("--"), b.Star(b.Set(AllBut("\n\r"))));
    case ruleLineBreak:
      return b.Set(kLineEnd);
    case ruleWhiteSpace:
      return b.Set(kSpace);
    case ruleCommentClose:
      return b.Seq(b.Plus(b.Lit("*")), b.Lit("/"));
    case ruleNestedCommentOpen:
    case ruleCommentOpen:
      return b.Seq(b.Lit("/*"), b.Star(b.Set(kOperatorChar)));
    case ruleCommentText:
      return b.Plus(b.Set(AllBut("*/")));
    case ruleCommentChar:
      return b.Set(kOperatorChar);
    case ruleStringClose:
    case ruleStringOpen:
      return b.Lit("'");
    case ruleNationalStringOpen:
      return b.Lit("N'");
    case ruleStringDoubledQuote:
      return b.Lit("''");
    case ruleStringText:
      return b.Plus(b.Set(AllBut("\\'")));
    case ruleStringEscape:
      return b.Seq(b.Lit("\\"), b.Set(AllBut("")));
    case ruleStringJoin: {
      // ' (blanks | -- comments)* line-end blanks* '
      // A -- comment runs to the end of its line, so after the line end only blanks can stand
      // before the opening quote; a comment there must not end at a quote inside it.
      Frag before = b.Star(b.Alt(b.Set(kSpace), b.Seq(b.Lit("--"), b.Star(b.Set(AllBut("\n\r"))))));
      return b.Seq(b.Lit("'"), before, b.Set(kLineEnd), b.Star(b.Set(kSpace)), b.Lit("'"));
    }
    case ruleQuotedIdentClose:
    case ruleQuotedIdentOpen:
      return b.Lit("\"");
    case ruleQuotedIdentDoubledQuote:
      return b.Lit("\"\"");
    case ruleQuotedIdentText:
      return b.Plus(b.Set(AllBut("\"")));
    case ruleSelfChar:
      return b.Set(kSelfChar);
    case ruleOperator:
      return b.Plus(b.Set(kOperatorChar));
    case ruleInteger:
      return b.Plus(b.Set(kDigit));
    case ruleDecimal:
      return Pattern(b, kDecimalNumber);
    case ruleExponent: {
      Frag mantissa = b.Alt(Pattern(b, kDecimalNumber), b.Plus(b.Set(kDigit)));
      return b.Seq(mantissa, b.Set(Chars("Ee")), b.Opt(b.Set(Chars("+-"))), b.Plus(b.Set(kDigit)));
    }
    case kDecimalNumber:  // digits, a point and digits, at least one digit on either side
      return b.Alt(b.Seq(b.Star(b.Set(kDigit)), b.Lit("."), b.Plus(b.Set(kDigit))),
                   b.Seq(b.Plus(b.Set(kDigit)), b.Lit("."), b.Star(b.Set(kDigit))));
    case ruleIdentifier:
      return b.Seq(b.Set(kIdentStart), b.Star(b.Set(kIdentChar)));
    case ruleOuterJoin:
      return b.Seq(b.Lit("("), b.Star(b.Set(kSpace)), b.Lit("+"), b.Star(b.Set(kSpace)), b.Lit(")"));
    case ruleSlashLine:
      // The LF after the slash is trailing context: recognised here, given back by the scanner.
      return b.Seq(b.Plus(b.Set(kLineEnd)), b.Lit("/"), b.Lit("\n"));
    case ruleLetterK:
      return b.Lit("K");
    case ruleLetterM:
      return b.Lit("M");
    case ruleUnknownChar:
      return b.Set(AllBut("\n"));
    default:
      return b.Set(CharSet());
  }
}

const std::vector<int>& RulesOf(int condition) {
  static const std::vector<int> normal = {1, 2, 3, 6, 10, 11, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  static const std::vector<int> comment = {4, 5, 7, 8};
  static const std::vector<int> quoted = {16, 17, 19};
  static const std::vector<int> string = {9, 12, 13, 14, 15};
  switch (condition) {
    case 1: return comment;
    case 2: return quoted;
    case 3: return string;
    default: return normal;
  }
}

}  // namespace

const TLexAutomaton& TLexAutomaton::Instance() {
  static const TLexAutomaton automaton;
  return automaton;
}


TLexAutomaton::TLexAutomaton() {
  Nfa nfa;
  Builder b(nfa);
  int starts[4];
  for (int cond = 0; cond < 4; ++cond) {
    starts[cond] = nfa.New();
    for (int rule : RulesOf(cond)) {
      Frag f = Pattern(b, rule);
      nfa.Epsilon[static_cast<size_t>(starts[cond])].push_back(f.Start);
      b.Accept(f, rule);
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
  for (int cond = 0; cond < 4; ++cond) entry_[cond] = idOf(closure({starts[cond]}));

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
    for (int c = 0; c < 256; ++c) {
      std::set<int> moved;
      for (int s : current)
        for (const auto& e : nfa.Edges[static_cast<size_t>(s)])
          if (e.Set.test(static_cast<size_t>(c))) moved.insert(e.To);
      if (moved.empty()) continue;
      uint16_t target = idOf(closure(moved));
      next_[d * 256 + static_cast<size_t>(c)] = target;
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
}

}  // namespace vc
