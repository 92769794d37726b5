// The deterministic automaton of a scanner's rules, one entry state per start condition, built
// from the rules' patterns when the language is made.
//
// Patterns: a character stands for itself; "\n \r \t \f \xHH" escapes; "\c" any other character c
// itself; "." any byte but NUL; "[...]" a class with ranges and "^" for its complement (never
// NUL); "( )" groups; "|" alternatives; "* + ?" repeat the item before them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "parse/ScanRules.h"

namespace vc {

class TLexAutomaton {
 public:
  static constexpr uint16_t kDead = 0xFFFF;

  // Throws std::invalid_argument for a pattern it cannot read.
  explicit TLexAutomaton(const std::vector<TScanRule>& rules);

  uint16_t EntryState(int startCondition) const { return entry_[ConditionIndex(startCondition)]; }
  // Bytes that behave alike in every state share a class; the transition table is indexed by
  // state * ClassCount() + class.
  const uint8_t* ByteClasses() const { return byteClass_; }
  int ClassCount() const { return classCount_; }
  const uint16_t* Transitions() const { return next_.data(); }
  uint16_t Next(uint16_t state, uint8_t c) const {
    return next_[static_cast<size_t>(state) * static_cast<size_t>(classCount_) + byteClass_[c]];
  }
  // The rule recognised on entering each state (1-based position in the rule list), or 0.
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
  std::vector<uint16_t> next_;
  std::vector<uint8_t> accept_;
  std::vector<uint8_t> hasTransitions_;
  std::vector<int16_t> loopRow_;
  std::vector<uint8_t> stay_;
  uint8_t byteClass_[256] = {};
  int classCount_ = 0;
  uint16_t entry_[kMaxStartConditions] = {};
};

}  // namespace vc
