// The deterministic automaton of a scanner's rules, one entry state per start condition, built
// from the rules' patterns, or taken as the build computed it (see LanguageImage.h).
//
// Patterns: a character stands for itself; "\n \r \t \f \xHH" escapes; "\c" any other character c
// itself; "." any byte but NUL; "[...]" a class with ranges and "^" for its complement (never
// NUL); "( )" groups; "|" alternatives; "* + ?" repeat the item before them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "parse/LanguageImage.h"
#include "parse/ScanRules.h"

namespace vc {

class TLexAutomaton {
 public:
  static constexpr uint16_t kDead = 0xFFFF;
  static_assert(kImageStartConditions == kMaxStartConditions);

  // Throws std::invalid_argument for a pattern it cannot read.
  explicit TLexAutomaton(const std::vector<TScanRule>& rules);
  // Views arrays that outlive it.
  explicit TLexAutomaton(const TLexAutomatonImage& image) : image_(image) {}
  TLexAutomaton(const TLexAutomaton&) = delete;
  TLexAutomaton& operator=(const TLexAutomaton&) = delete;

  const TLexAutomatonImage& Image() const { return image_; }
  uint16_t EntryState(int startCondition) const { return image_.EntryStates[ConditionIndex(startCondition)]; }
  // Bytes that behave alike in every state share a class; the transition table is indexed by
  // state * ClassCount() + class.
  const uint8_t* ByteClasses() const { return image_.ByteClasses; }
  int ClassCount() const { return image_.ClassCount; }
  const uint16_t* Transitions() const { return image_.Transitions; }
  uint16_t Next(uint16_t state, uint8_t c) const {
    return image_.Transitions[static_cast<size_t>(state) * static_cast<size_t>(image_.ClassCount) +
                              image_.ByteClasses[c]];
  }
  // The rule recognised on entering each state (1-based position in the rule list), or 0.
  const uint8_t* AcceptRules() const { return image_.AcceptRules; }
  uint8_t AcceptRule(uint16_t state) const { return image_.AcceptRules[state]; }
  bool HasTransitions(uint16_t state) const { return image_.HasTransitions[state] != 0; }
  size_t StateCount() const { return image_.StateCount; }
  // For a state with transitions to itself: which bytes keep it there (256 entries); else null.
  const uint8_t* StayBytes(uint16_t state) const {
    int16_t row = image_.LoopRows[state];
    return row < 0 ? nullptr : image_.StayBytes + static_cast<size_t>(row) * 256;
  }

 private:
  TLexAutomatonImage image_;
  // The arrays of an automaton built here; empty when it views the build's.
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
