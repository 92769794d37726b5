// What a language derives from its scan rules and parse tables, as plain arrays: the scanner's
// automaton, the parser's direct lookup and its chained gotos. The build computes them once and compiles them in, so
// that a check of one line does not first spend milliseconds building its tables; a language made
// at run time (a test's grammar) computes its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vc {

constexpr int kImageStartConditions = 8;

struct TLexAutomatonImage {
  const uint16_t* Transitions = nullptr;  // StateCount * ClassCount
  const uint8_t* AcceptRules = nullptr;   // StateCount
  const uint8_t* HasTransitions = nullptr;
  const int16_t* LoopRows = nullptr;
  size_t StateCount = 0;
  const uint8_t* StayBytes = nullptr;  // 256 per loop row
  size_t StayRowCount = 0;
  const uint8_t* ByteClasses = nullptr;  // 256
  int ClassCount = 0;
  const uint16_t* EntryStates = nullptr;  // kImageStartConditions
};

struct TLookupStateInfo {
  int32_t DefaultReduction;
  int16_t DenseRow;  // -1: the state's few entries are scanned
  int16_t GotoRow;   // -1: the state has no gotos
};

struct TLookupTokenColumn {
  size_t Offset = 0;  // where the token's column starts in the dense table
  int32_t OwnTarget = 0;
};

struct TParseTableLookupImage {
  const TLookupStateInfo* States = nullptr;
  size_t StateCount = 0;
  const TLookupTokenColumn* Columns = nullptr;
  int TokenLimit = 0;
  const int16_t* Dense = nullptr;
  size_t DenseCount = 0;
  const int16_t* Gotos = nullptr;
  size_t GotoCount = 0;
  size_t DenseRows = 0;
  size_t GotoRows = 0;
};

struct TParserTablesImage {
  const int16_t* ChainedGotos = nullptr;  // the lookup's goto slots
  size_t ChainedGotoCount = 0;
  const int16_t* PassUpColumns = nullptr;  // per state
  size_t StateCount = 0;
};

struct TLanguageImage {
  TLexAutomatonImage Automaton;
  TParseTableLookupImage Lookup;
  TParserTablesImage Parser;
};

}  // namespace vc
