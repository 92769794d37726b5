// Ten nesting counters per node. Only tokens get stamped; interior nodes keep zeros.
#pragma once

#include <cstdint>
#include <string>

namespace vc {

enum NestingKind : int {
  StatementDepth = 0,
  NestingKind1 = 1,
  NestingKind2 = 2,
  NestingKind3 = 3,
  NestingKind4 = 4,
  ParenDepth = 5,
  SquareDepth = 6,
  NestingKind7 = 7,
  ResTargetDepth = 8,
  NestingKind9 = 9,
};
constexpr int NestingKindCount = 10;

class TNestingLevelList {
 public:
  void Increase(NestingKind kind) { ++levels_[kind]; }
  void Decrease(NestingKind kind) { --levels_[kind]; }
  int32_t Level(NestingKind kind) const { return levels_[kind]; }
  // Copies all ten counters; with no source, sets them to 0.
  void CopyFrom(const TNestingLevelList* source) {
    for (int i = 0; i < NestingKindCount; ++i) levels_[i] = source ? source->levels_[i] : 0;
  }
  int32_t Total() const {
    int32_t sum = 0;
    for (int32_t v : levels_) sum += v;
    return sum;
  }
  // "Final nesting level = N" for the first positive counter in kind order, else empty.
  std::string FinalText() const {
    for (int32_t v : levels_)
      if (v > 0) return "Final nesting level = " + std::to_string(v);
    return std::string();
  }

 private:
  int32_t levels_[NestingKindCount] = {};
};

}  // namespace vc
