// Token vocabulary shared by the scanner, the parse engine, the error messages and the formatter:
// token codes, the keyword and common-token tables, and the classifications every source token
// carries (token type, word type, comment style).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parse/OracleKeywordCodes.h"

namespace vc {

// Token codes: 0 is end of input, 1..255 single characters, named tokens from 257.
enum TokenCode : int32_t {
#define X(name, code) name = code,
#include "parse/TokenCodes.def"
#undef X
};

// Keyword codes by name: kwSELECT, ... for every dialect's keywords. The core codes are the original
// system's; the oracle dialect's own are generated from src/grammar/keywords.txt.
enum TKeywordCode : int32_t {
#define X(name, code) kw##name = code,
#define D(name, code)
#include "parse/SqlKeywords.def"
#include "parse/OracleKeywords.def"
#undef D
#undef X
};

constexpr int32_t FirstKeywordCode = 297;
constexpr int32_t LastKeywordCode = 834;

struct KeywordEntry {
  std::string_view Name;
  int16_t Code;
};

// The 526 keyword rows in table order (duplicates included) and the 41 common-token rows.
extern const KeywordEntry SqlKeywords[];
extern const int SqlKeywordCount;
// The keywords the oracle dialect adds, one per code from FirstOracleKeywordCode to
// LastOracleKeywordCode.
extern const KeywordEntry OracleKeywords[];
extern const int OracleKeywordCount;
static_assert(FirstOracleKeywordCode > LastKeywordCode);
constexpr bool IsOracleKeywordCode(int32_t code) {
  return code >= FirstOracleKeywordCode && code <= LastOracleKeywordCode;
}
// The script runner's command-line words (SqlPlusWords.def), one per code after the oracle
// keywords.
struct TSqlPlusWord {
  std::string_view Name;
  int16_t Shortest;  // the shortest abbreviation the runner accepts
  int16_t Code;
};
extern const TSqlPlusWord SqlPlusWords[];
extern const int SqlPlusWordCount;
enum TSqlPlusWordCode : int32_t {
  FirstSqlPlusWordCode = LastOracleKeywordCode + 1,
  kBeforeFirstSqlPlusWord = LastOracleKeywordCode,
#define W(name, shortest) sp##name,
#include "parse/SqlPlusWords.def"
#undef W
  kAfterLastSqlPlusWord,
  LastSqlPlusWordCode = kAfterLastSqlPlusWord - 1
};
static_assert(int32_t{LastSqlPlusWordCode} < int32_t{BIND_VARIABLE}, "the script words' codes run into the named tokens'");
constexpr bool IsSqlPlusWordCode(int32_t code) { return code >= FirstSqlPlusWordCode && code <= LastSqlPlusWordCode; }
// The code of a command-line word as the runner reads it (an exact name first, else the first
// row the text abbreviates), without regard to ASCII letter case.
std::optional<int32_t> SqlPlusWordCode(std::string_view text);
extern const KeywordEntry* const CommonTokens;
extern const int CommonTokenCount;

// Exactly the result of a first-match search from the top of the keyword table, comparing the
// whole text without regard to ASCII letter case.
std::optional<int32_t> KeywordCode(std::string_view text);
// Name of the first keyword row with this code, in any dialect.
std::optional<std::string_view> KeywordName(int32_t code);
// The code of a keyword of any dialect (the core rows first), for grammar files.
std::optional<int32_t> AnyKeywordCode(std::string_view name);
// Name of the first common-token row with this code, and that row (-1: none).
std::optional<std::string_view> CommonTokenName(int32_t code);
int CommonTokenRow(int32_t code);

// Token types (a byte in every source token). Values 19..147 belong to the formatter framework's
// first language and never occur in SQL.
enum TokenType : uint8_t {
  tkPunctuation = 0,
  tkUnknown = 1,
  tkReturn = 2,
  tkWhiteSpace = 3,
  tkComment = 4,
  tkCondRemoved = 5,
  tkNumber = 6,
  tkLiteralString = 7,
  tkSemicolon = 8,
  tkColon = 9,
  tkComma = 10,
  tkOpenParen = 11,
  tkCloseParen = 12,
  tkOpenSquare = 13,
  tkCloseSquare = 14,
  tkDot = 15,
  tkDoubleDot = 16,
  tkAssign = 17,
  tkIdentifier = 18,
  tkAnd = 148,
  tkOr = 149,
  tkAs = 150,
  tkDiv = 151,
  tkIn = 152,
  tkIs = 153,
  tkMod = 154,
  tkNot = 155,
  tkShl = 156,
  tkShr = 157,
  tkXor = 158,
  tkAtSign = 159,
  tkCaret = 160,
  tkStar = 161,
  tkSlash = 162,
  tkPlus = 163,
  tkMinus = 164,
  tkEquals = 165,
  tkGreater = 166,
  tkLess = 167,
  tkGreaterEqual = 168,
  tkLessEqual = 169,
  tkNotEqual = 170,
  tkBackslash = 171,
  tkDollar = 172,
  tkSqlSelect = 174,
  tkSqlFrom = 179,
  tkSqlWhere = 180,
  tkSqlGroup = 181,
  tkSqlHaving = 182,
  tkSqlOrder = 183,
  tkSqlUnion = 184,
  tkSqlIntersect = 185,
  tkSqlMinus = 186,
  tkSqlUnionAll = 187,
  tkSqlCase = 188,
  tkSqlWhen = 189,
  tkSqlThen = 190,
  tkSqlElse = 191,
  tkSqlEnd = 192,
  tkSqlDecode = 193,
};

enum WordType : uint8_t {
  wcNone = 0,
  wcReserved = 1,
  wcDirective = 2,
  wcConstant = 3,
  wcBuiltInType = 4,
  wcIdentifier = 5,
  wcOperator = 6,
};

enum CommentStyle : uint8_t {
  csNone = 0,
  csSlashStar = 5,
  csDashDash = 6,
};

// Display text of a token type: fixed texts for 0..7 and 18, else the word table's text, else
// "Token N not found".
std::string TokenTypeName(int tokenType);

// One row of the word table that gives token types their display text.
struct TRTokenTextMap {
  std::string Text;
  int32_t Length;
  uint8_t WordType;
  uint8_t TokenType;
};
// The word table, built on first use and sorted by length, then by character codes.
const std::vector<TRTokenTextMap>& WordTable();

// The classification the scanner gives the source token of each token code.
struct TokenClass {
  uint8_t TokenType;
  uint8_t WordType;
  uint8_t CommentStyle;
};
TokenClass ClassifySlowly(int32_t code);
extern const std::array<TokenClass, LastKeywordCode + 1> TokenClasses;
inline TokenClass ClassifyToken(int32_t code) {
  return (code >= 0 && code <= LastKeywordCode) ? TokenClasses[code] : ClassifySlowly(code);
}

// Name of a token code for diagnostics and grammar files: keyword name, named token, or the
// quoted character.
std::string TokenCodeName(int32_t code);

}  // namespace vc
