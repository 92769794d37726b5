// The deterministic automaton of the SQL scanner's thirty rules, one entry state per start
// condition. It is built from the rules once, at first use.
//
// Start conditions are exclusive: the comment, string and quoted-identifier conditions run only
// their own rules, so text inside them can never be taken for something else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vc {

// Start conditions (values of the scanner's start state).
enum StartCondition : int {
  scInitial = 0,
  scNormal = 2,
  scInComment = 4,
  scInQuotedIdent = 6,
  scInString = 8,
};

// Rule numbers, in priority order (the lower number wins a tie).
enum ScanRule : uint8_t {
  ruleLineComment = 1,
  ruleLineBreak = 2,
  ruleWhiteSpace = 3,
  ruleCommentClose = 4,
  ruleNestedCommentOpen = 5,
  ruleCommentOpen = 6,
  ruleCommentText = 7,
  ruleCommentChar = 8,
  ruleStringClose = 9,
  ruleNationalStringOpen = 10,
  ruleStringOpen = 11,
  ruleStringDoubledQuote = 12,
  ruleStringText = 13,
  ruleStringEscape = 14,
  ruleStringJoin = 15,
  ruleQuotedIdentClose = 16,
  ruleQuotedIdentDoubledQuote = 17,
  ruleQuotedIdentOpen = 18,
  ruleQuotedIdentText = 19,
  ruleSelfChar = 20,
  ruleOperator = 21,
  ruleInteger = 22,
  ruleDecimal = 23,
  ruleExponent = 24,
  ruleIdentifier = 25,
  ruleOuterJoin = 26,
  ruleSlashLine = 27,
  ruleLetterK = 28,
  ruleLetterM = 29,
  ruleUnknownChar = 30,
};

class TLexAutomaton {
 public:
  static constexpr uint16_t kDead = 0xFFFF;

  static const TLexAutomaton& Instance();

  uint16_t EntryState(int startCondition) const {
    switch (startCondition) {
      case scInComment: return entry_[1];
      case scInQuotedIdent: return entry_[2];
      case scInString: return entry_[3];
      default: return entry_[0];
    }
  }
  // Bytes that behave alike in every state share a class; the transition table is indexed by
  // state * ClassCount() + class.
  const uint8_t* ByteClasses() const { return byteClass_; }
  int ClassCount() const { return classCount_; }
  const uint16_t* Transitions() const { return next_.data(); }
  uint16_t Next(uint16_t state, uint8_t c) const {
    return next_[static_cast<size_t>(state) * static_cast<size_t>(classCount_) + byteClass_[c]];
  }
  // The rule recognised on entering each state (lowest number), or 0.
  const uint8_t* AcceptRules() const { return accept_.data(); }
  uint8_t AcceptRule(uint16_t state) const { return accept_[state]; }
  bool HasTransitions(uint16_t state) const { return hasTransitions_[state] != 0; }
  size_t StateCount() const { return accept_.size(); }
  // For a state with transitions to itself: which bytes keep it there (256 entries); else null.
  const uint8_t* StayBytes(uint16_t state) const {
    int16_t row = loopRow_[state];
    return row < 0 ? nullptr : stay_.data() + static_cast<size_t>(row) * 256;
  }

 private:
  TLexAutomaton();
  std::vector<uint16_t> next_;
  std::vector<uint8_t> accept_;
  std::vector<uint8_t> hasTransitions_;
  std::vector<int16_t> loopRow_;
  std::vector<uint8_t> stay_;
  uint8_t byteClass_[256] = {};
  int classCount_ = 0;
  uint16_t entry_[4] = {};
};

}  // namespace vc
