#include "parse/KeywordTable.h"

#include <stdexcept>
#include <string>

namespace vc {

TKeywordTable::TKeywordTable(std::vector<KeywordEntry> rows) : rows_(std::move(rows)) {
  size_t size = 16;
  while (size < rows_.size() * 4) size *= 2;  // well above twice the row count
  slots_.assign(size, Slot{});
  mask_ = static_cast<uint32_t>(size - 1);
  for (size_t i = 0; i < rows_.size(); ++i) {
    std::string_view name = rows_[i].Name;
    for (char c : name)
      if (c >= 'a' && c <= 'z') throw std::invalid_argument("keyword names are in capitals: " + std::string(name));
    if (name.size() > longest_) longest_ = name.size();
    uint32_t hash = Hash(name);
    uint32_t h = hash & mask_;
    bool present = false;
    while (slots_[h].Row >= 0) {
      if (rows_[static_cast<size_t>(slots_[h].Row)].Name == name) {
        present = true;
        break;
      }
      h = (h + 1) & mask_;
    }
    if (!present) slots_[h] = {hash, static_cast<int32_t>(i), static_cast<uint32_t>(name.size())};
  }
}

const TKeywordTable& CoreKeywords() {
  static const TKeywordTable table(std::vector<KeywordEntry>(SqlKeywords, SqlKeywords + SqlKeywordCount));
  return table;
}

}  // namespace vc
