#include "parse/OxTokens.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "util/Assertion.h"

namespace vc {

const KeywordEntry SqlKeywords[] = {
#define X(name, code) {name, code},
#include "parse/SqlKeywords.def"
#undef X
};
const int SqlKeywordCount = static_cast<int>(sizeof(SqlKeywords) / sizeof(SqlKeywords[0]));

constexpr KeywordEntry kCommonTokens[] = {
    {"Select", 423}, {"Insert", 385}, {"Update", 441},   {"Delete", 364}, {"From", 373},
    {"Where", 450},  {"Group", 375},  {"Having", 376},   {"Order", 408},  {"And", 318},
    {"Or", 317},     {"Not", 319},    {"Is", 329},       {"Null", 330},   {"Distinct", 366},
    {"Any", 345},    {"All", 342},    {"As", 346},       {",", 44},       {"By", 349},
    {"Asc", 347},    {"Desc", 365},   {"In", 325},       {"Like", 320},   {"Minus", 299},
    {"Union", 297},  {"intersect", 308}, {")", 41},      {"[", 91},       {"]", 93},
    {".", 46},       {":", 58},       {"-", 45},         {"/", 47},       {"*", 42},
    {"+", 43},       {"-", 45},       {"=", 61},         {">", 62},       {"<", 60},
    {"@", 64},
};
const KeywordEntry* const CommonTokens = kCommonTokens;
const int CommonTokenCount = static_cast<int>(std::size(kCommonTokens));

namespace {

constexpr KeywordEntry kKeywords[] = {
#define X(name, code) {name, code},
#include "parse/SqlKeywords.def"
#undef X
};
constexpr int kKeywordRows = static_cast<int>(sizeof(kKeywords) / sizeof(kKeywords[0]));
static_assert(kKeywordRows == 526, "the keyword table has 526 rows");

constexpr size_t LongestKeyword() {
  size_t n = 0;
  for (const auto& k : kKeywords) n = k.Name.size() > n ? k.Name.size() : n;
  return n;
}
constexpr size_t kLongestKeyword = LongestKeyword();
constexpr uint32_t kHashSize = 2048;  // power of two, well above twice the row count

constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Mixes the length with the first two and the last two characters, bit 5 cleared so that letters
// hash alike in either case: a few operations whatever the length, and the 521 distinct names
// still fall on 515 distinct keys. The comparison that follows a hit is exact. The scanner looks
// up every name it meets, so this runs once per identifier.
constexpr uint32_t HashUpper(std::string_view s) {
  const size_t n = s.size();
  if (n == 0) return 0;
  auto at = [&s](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(s[i]) & 0xDFu); };
  uint32_t key = at(0) | at(n > 1 ? 1 : 0) << 8 | at(n > 1 ? n - 2 : 0) << 16 | at(n - 1) << 24;
  uint32_t h = (key ^ static_cast<uint32_t>(n) * 0x9E3779B1u) * 0x85EBCA6Bu;
  return h ^ (h >> 15);
}

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

// Open-addressing table from upper-cased name to the index of the FIRST row with that name, so a
// lookup gives exactly what the first-match linear search gives. Each slot keeps the name's full
// hash and length, so a probe that meets another name moves on without reading it.
struct KeywordSlot {
  uint32_t Hash = 0;
  int16_t Row = -1;
  uint8_t Length = 0;
};

struct KeywordHash {
  std::array<KeywordSlot, kHashSize> Slot{};
  constexpr KeywordHash() {
    // Set every slot explicitly: default member initializers of a large array are not
    // dependable in constant evaluation (GCC 12 leaves most of them zero).
    for (auto& s : Slot) s = KeywordSlot{0, -1, 0};
    for (int i = 0; i < kKeywordRows; ++i) {
      uint32_t hash = HashUpper(kKeywords[i].Name);
      uint32_t h = hash & (kHashSize - 1);
      bool present = false;
      while (Slot[h].Row >= 0) {
        if (EqualsIgnoreCase(kKeywords[Slot[h].Row].Name, kKeywords[i].Name)) {
          present = true;
          break;
        }
        h = (h + 1) & (kHashSize - 1);
      }
      if (!present) Slot[h] = {hash, static_cast<int16_t>(i), static_cast<uint8_t>(kKeywords[i].Name.size())};
    }
  }
};
constexpr KeywordHash kKeywordHash{};

// The names are written in capitals, so a lookup only needs to fold the text's letters.
constexpr bool AllUpper() {
  for (const auto& k : kKeywords)
    for (char c : k.Name)
      if (c >= 'a' && c <= 'z') return false;
  return true;
}
static_assert(AllUpper(), "keyword names are in capitals");
static_assert(kLongestKeyword < 256, "a keyword's length fits a slot");

bool EqualsUpperName(std::string_view name, std::string_view text) {
  for (size_t i = 0; i < name.size(); ++i)
    if (UpperAscii(text[i]) != name[i]) return false;
  return true;
}

// First row per code, for the reverse lookup.
struct KeywordByCode {
  std::array<int16_t, LastKeywordCode - FirstKeywordCode + 1> Row{};
  constexpr KeywordByCode() {
    for (auto& r : Row) r = -1;
    for (int i = 0; i < kKeywordRows; ++i) {
      int c = kKeywords[i].Code - FirstKeywordCode;
      if (Row[c] < 0) Row[c] = static_cast<int16_t>(i);
    }
  }
};
constexpr KeywordByCode kKeywordByCode{};

}  // namespace

std::optional<int32_t> KeywordCode(std::string_view text) {
  if (text.empty() || text.size() > kLongestKeyword) return std::nullopt;
  const uint32_t hash = HashUpper(text);
  for (uint32_t h = hash & (kHashSize - 1);; h = (h + 1) & (kHashSize - 1)) {
    const KeywordSlot& slot = kKeywordHash.Slot[h];
    if (slot.Row < 0) return std::nullopt;
    if (slot.Hash == hash && slot.Length == text.size()) {
      const KeywordEntry& e = kKeywords[slot.Row];
      if (EqualsUpperName(e.Name, text)) return e.Code;
    }
  }
}

std::optional<std::string_view> KeywordName(int32_t code) {
  if (code < FirstKeywordCode || code > LastKeywordCode) return std::nullopt;
  int row = kKeywordByCode.Row[code - FirstKeywordCode];
  if (row < 0) return std::nullopt;
  return kKeywords[row].Name;
}

namespace {

// First common-token row per code: the error messages ask for a name per expected token.
struct CommonByCode {
  std::array<int8_t, LastKeywordCode + 1> Row{};
  constexpr CommonByCode() {
    for (auto& r : Row) r = -1;
    for (int i = static_cast<int>(std::size(kCommonTokens)); i-- > 0;)
      Row[static_cast<size_t>(kCommonTokens[i].Code)] = static_cast<int8_t>(i);
  }
};
constexpr CommonByCode kCommonByCode{};

}  // namespace

std::optional<std::string_view> CommonTokenName(int32_t code) {
  if (code < 0 || code > LastKeywordCode) return std::nullopt;
  int row = kCommonByCode.Row[static_cast<size_t>(code)];
  if (row < 0) return std::nullopt;
  return kCommonTokens[row].Name;
}

namespace {

std::vector<TRTokenTextMap> BuildWordTable() {
  std::vector<TRTokenTextMap> rows;
  rows.reserve(200);
  auto addWord = [&rows](std::string text, uint8_t wordType, uint8_t tokenType) {
    for (auto& c : text) c = UpperAscii(c);
    auto first = text.find_first_not_of(' ');
    auto last = text.find_last_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (text.size() > 14)
      AssertFail("Found a longer token: " + text + " length " + std::to_string(text.size()),
                 "Parse/OxTokens");
    rows.push_back({text, static_cast<int32_t>(text.size()), wordType, tokenType});
    Assert(rows.size() < 200, "Word table full", "Parse/OxTokens");
  };
  // Symbols.
  const char* symbols[] = {";", ":", ",", "(", ")", "[", "]", ".", "..", ":="};
  for (int i = 0; i < 10; ++i) addWord(symbols[i], wcNone, static_cast<uint8_t>(tkSemicolon + i));
  // The framework's first-language words (types 19..147) never occur in SQL and are left out.
  addWord("DECODE", wcDirective, tkSqlDecode);
  const char* opWords[] = {"AND", "OR", "AS", "DIV", "IN", "IS", "MOD", "NOT", "SHL", "SHR", "XOR"};
  for (int i = 0; i < 11; ++i) addWord(opWords[i], wcOperator, static_cast<uint8_t>(tkAnd + i));
  const char* opSymbols[] = {"@", "^", "*", "/", "+", "-", "=", ">", "<", ">=", "<=", "<>", "\\", "$"};
  for (int i = 0; i < 14; ++i) addWord(opSymbols[i], wcOperator, static_cast<uint8_t>(tkAtSign + i));
  std::stable_sort(rows.begin(), rows.end(), [](const TRTokenTextMap& a, const TRTokenTextMap& b) {
    if (a.Length != b.Length) return a.Length < b.Length;
    return std::lexicographical_compare(
        a.Text.begin(), a.Text.end(), b.Text.begin(), b.Text.end(),
        [](char x, char y) { return static_cast<uint8_t>(x) < static_cast<uint8_t>(y); });
  });
  return rows;
}

}  // namespace

const std::vector<TRTokenTextMap>& WordTable() {
  static const std::vector<TRTokenTextMap> table = BuildWordTable();
  return table;
}

std::string TokenTypeName(int tokenType) {
  switch (tokenType) {
    case 0: return "Unknown punctuation";
    case 1: return "Unknown";
    case 2: return "Return";
    case 3: return "White space";
    case 4: return "comment";
    case 5: return "cond compilation removed";
    case 6: return "Number";
    case 7: return "Literal string";
    case 18: return "Identifier";
    default: break;
  }
  for (const auto& row : WordTable())
    if (row.TokenType == tokenType) return row.Text;
  return "Token " + std::to_string(tokenType) + " not found";
}

namespace {

constexpr TokenClass ClassifySlow(int32_t code) {
  switch (code) {
    case BLOCK_COMMENT: return {tkComment, wcConstant, csSlashStar};
    case LINE_COMMENT: return {tkComment, wcConstant, csDashDash};
    case WHITE_SPACE: return {tkWhiteSpace, wcDirective, csNone};
    case LINE_BREAK: return {tkReturn, wcDirective, csNone};
    case IDENT: return {tkIdentifier, wcIdentifier, csNone};
    case ICONST:
    case FCONST: return {tkNumber, wcConstant, csNone};
    case SCONST: return {tkLiteralString, wcConstant, csNone};
    case OP: return {tkUnknown, wcOperator, csNone};
    default: break;
  }
  if (code > 0 && code < 256) {
    uint8_t type = tkUnknown;
    switch (code) {
      case ';': type = tkSemicolon; break;
      case ':': type = tkColon; break;
      case ',': type = tkComma; break;
      case '(': type = tkOpenParen; break;
      case ')': type = tkCloseParen; break;
      case '[': type = tkOpenSquare; break;
      case ']': type = tkCloseSquare; break;
      case '.': type = tkDot; break;
      case '@': type = tkAtSign; break;
      case '^': type = tkCaret; break;
      case '*': type = tkStar; break;
      case '/': type = tkSlash; break;
      case '+': type = tkPlus; break;
      case '-': type = tkMinus; break;
      case '=': type = tkEquals; break;
      case '>': type = tkGreater; break;
      case '<': type = tkLess; break;
      case '$': type = tkDollar; break;
      default: type = tkUnknown; break;  // '%'
    }
    return {type, wcOperator, csNone};
  }
  uint8_t type = tkUnknown;
  switch (code) {
    case 318: type = tkAnd; break;
    case 317: type = tkOr; break;
    case 346: type = tkAs; break;
    case 325: type = tkIn; break;
    case 329: type = tkIs; break;
    case 319: type = tkNot; break;
    default: break;
  }
  return {type, wcReserved, csNone};
}

template <size_t... I>
constexpr std::array<TokenClass, sizeof...(I)> MakeClassTable(std::index_sequence<I...>) {
  return {ClassifySlow(static_cast<int32_t>(I))...};
}

}  // namespace

const std::array<TokenClass, LastKeywordCode + 1> TokenClasses =
    MakeClassTable(std::make_index_sequence<LastKeywordCode + 1>());

TokenClass ClassifySlowly(int32_t code) { return ClassifySlow(code); }

std::string TokenCodeName(int32_t code) {
  switch (code) {
#define X(name, value) \
  case value: return #name;
#include "parse/TokenCodes.def"
#undef X
    default: break;
  }
  if (auto name = KeywordName(code)) return std::string(*name);
  if (code > 0 && code < 256) {
    std::string s(3, '\'');
    s[1] = static_cast<char>(code);
    return s;
  }
  return std::to_string(code);
}

}  // namespace vc
