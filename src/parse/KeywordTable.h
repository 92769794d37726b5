// The keywords a scanner recognises: a first-match search over rows in a fixed order, through an
// open-addressing hash that gives exactly what the linear search gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "parse/OxTokens.h"
#include "util/OxStrings.h"

namespace vc {

class TKeywordTable {
 public:
  // Names in capitals; the first row of a name wins.
  explicit TKeywordTable(std::vector<KeywordEntry> rows);

  // The code of the first row whose name equals the text without regard to ASCII letter case.
  std::optional<int32_t> Find(std::string_view text) const {
    if (text.empty() || text.size() > longest_) return std::nullopt;
    const uint32_t hash = Hash(text);
    for (uint32_t h = hash & mask_;; h = (h + 1) & mask_) {
      const Slot& slot = slots_[h];
      if (slot.Row < 0) return std::nullopt;
      if (slot.Hash == hash && slot.Length == text.size() && EqualsName(rows_[static_cast<size_t>(slot.Row)].Name, text))
        return rows_[static_cast<size_t>(slot.Row)].Code;
    }
  }
  const std::vector<KeywordEntry>& Rows() const { return rows_; }

 private:
  struct Slot {
    uint32_t Hash = 0;
    int32_t Row = -1;
    uint32_t Length = 0;
  };
  // Mixes the length with the first two and the last two characters, bit 5 cleared so that letters
  // hash alike in either case: a few operations whatever the length. The scanner looks up every
  // name it meets, so this runs once per identifier.
  static uint32_t Hash(std::string_view s) {
    const size_t n = s.size();
    auto at = [&s](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(s[i]) & 0xDFu); };
    uint32_t key = at(0) | at(n > 1 ? 1 : 0) << 8 | at(n > 1 ? n - 2 : 0) << 16 | at(n - 1) << 24;
    uint32_t h = (key ^ static_cast<uint32_t>(n) * 0x9E3779B1u) * 0x85EBCA6Bu;
    return h ^ (h >> 15);
  }
  static bool EqualsName(std::string_view name, std::string_view text) {
    for (size_t i = 0; i < name.size(); ++i)
      if (AsciiUpper(text[i]) != name[i]) return false;
    return true;
  }

  std::vector<KeywordEntry> rows_;
  std::vector<Slot> slots_;
  uint32_t mask_ = 0;
  size_t longest_ = 0;
};

// The keyword rows of the core dialect, in table order.
const TKeywordTable& CoreKeywords();

}  // namespace vc
