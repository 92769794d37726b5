// The scanner runtime: hands the text to the automaton, takes back what it read too far, keeps
// track of lines and columns, and picks the longest match (the earlier rule on a tie). It knows
// nothing about SQL; the scanner's rules (ScanRules.h) say what each match means.
//
// Lines end only at LF, and every line reaches the automaton followed by exactly one LF, the last
// line included. Positions are 1-based; columns count bytes from the start of the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parse/OxLexAutomaton.h"
#include "parse/TreeArena.h"
#include "parse/YYSType.h"

namespace vc {

class TSourceToken;

// A place in the text: 1-based line, and 1-based column counted in bytes.
struct TSourcePos {
  int32_t Line = 0;
  int32_t Column = 0;
};

class TOxCustomLexer {
 public:
  static constexpr int kEndOfInput = -1;  // what GetChar returns past the last character

  // The input is kept in the arena, so token texts can be slices of it.
  TOxCustomLexer(TTreeArena& arena, const TLexAutomaton& automaton);
  virtual ~TOxCustomLexer() = default;
  TOxCustomLexer(const TOxCustomLexer&) = delete;
  TOxCustomLexer& operator=(const TOxCustomLexer&) = delete;

  // The SQL text. A UTF-8 byte order mark at its start is skipped, so columns count from after it.
  // The text is copied into the arena, unless it ends with a line end and the byte after it is
  // readable and NUL (as in a std::string's buffer): then the scanner reads it where it lies, and
  // it must outlive the scanner and every token.
  void SetInput(std::string_view text, bool nulTerminated = false);

  virtual int GetToken() = 0;
  // Whether the last token read lies inside a unit that only its own end closes (a PL/SQL unit
  // of a script language); a syntax error there recovers inside the unit.
  virtual bool InsideUnit() const { return false; }

  // The value that carries each token to the parser: its text, its source token, its number.
  YYSType& TokenValue() { return value_; }
  int32_t LineNo() const { return lineNo_; }
  // The line and column of a byte offset at or after the start of the current token (the
  // automaton may have read further; the offset need not lie on the furthest line read).
  TSourcePos PositionAt(size_t offset) const {
    // Usually the offset lies on the furthest line read.
    if (offset >= lineStart_ && offset < lineLimit_) return {lineNo_, static_cast<int32_t>(offset - lineStart_ + 1)};
    return PositionElsewhere(offset);
  }
  // Where the last token made ends (just past its last character), and that token.
  TSourcePos LastTokenEnd() const { return PositionAt(lastTokenEnd_); }
  const TSourceToken* LastTokenMade() const { return lastToken_; }
  // Bytes of the input read so far, and in all.
  size_t Position() const { return pos_; }
  size_t InputSize() const { return inputSize_; }

  int GetChar();
  void UngetChar(int c);
  // Keeps the first n characters of the match and gives the others back.
  void Less(size_t n);
  void Return(int code) {
    retVal_ = code;
    done_ = true;
  }
  int StartState() const { return startState_; }
  void Start(int startCondition) { startState_ = startCondition; }
  std::string_view CurrentText() const { return std::string_view(input_ + matchStart_, matchLength_); }
  // Whether the text lies inside the input (so it lives as long as the arena).
  bool IsInputSlice(std::string_view text) const {
    return text.data() >= input_ && text.data() + text.size() <= input_ + inputSize_;
  }
  // Resets for a new input, as at the end of every input.
  void Clear();

 protected:
  // One automaton run from the current start condition: reads while any rule could still match a
  // longer text, gives back what lies beyond the winning match and returns its rule (0: none).
  // `trailing` is the trailing context of each rule (indexed by rule - 1).
  int Match(const uint8_t* trailing);
  // True when the next GetChar gives the end of input.
  bool AtInputEnd() const { return pos_ >= inputSize_; }
  std::string_view InputRange(size_t from, size_t to) const { return std::string_view(input_ + from, to - from); }

  TTreeArena& arena_;
  YYSType value_;
  int startState_ = scInitial;
  size_t tokenStart_ = 0;    // where the token being scanned begins
  size_t lastTokenEnd_ = 0;  // just past the last token made
  const TSourceToken* lastToken_ = nullptr;

  bool done_ = false;
  int retVal_ = 0;

 private:
  void ReadLine();
  TSourcePos PositionElsewhere(size_t offset) const;

  // The text, with the LF the last line gets when it has none, followed by a NUL that no rule
  // takes, so the automaton needs no bounds check.
  const char* input_ = "";
  size_t inputSize_ = 0;
  const uint8_t* byteClass_;
  const uint16_t* next_;
  const uint8_t* accept_;
  size_t classCount_;
  const TLexAutomaton& automaton_;
  size_t pos_ = 0;           // next character to read
  size_t lineStart_ = 0;     // first character of the furthest line read
  size_t lineLimit_ = 0;     // just past the furthest line read
  int pushedEnds_ = 0;       // end-of-input reads given back (0 or 1)
  int32_t lineNo_ = 0;
  size_t matchStart_ = 0;
  size_t matchLength_ = 0;
};

// Inline: the scanner runs it once per token, and its caller sits in another file.
inline int TOxCustomLexer::Match(const uint8_t* trailing) {
  const uint8_t* text = reinterpret_cast<const uint8_t*>(input_);
  const uint8_t* classes = byteClass_;
  const uint16_t* next = next_;
  const uint8_t* accept = accept_;
  const size_t width = classCount_;
  uint16_t state = automaton_.EntryState(startState_);
  size_t p = pos_;
  int rule = 0;
  size_t ruleEnd = p;
  for (;;) {
    uint16_t to = next[state * width + classes[text[p]]];
    if (to == TLexAutomaton::kDead) break;
    state = to;
    ++p;
    if (uint8_t r = accept[state]) {
      rule = r;
      ruleEnd = p;
    }
    if (const uint8_t* stay = automaton_.StayBytes(state)) {
      while (stay[text[p]]) ++p;
      if (accept[state]) ruleEnd = p;
    }
  }
  // The character that stopped the run was read too, unless the state could go nowhere anyway.
  bool readEnd = false;
  size_t lastRead = p;  // one past the last character read
  if (automaton_.HasTransitions(state)) {
    if (p >= inputSize_) readEnd = true;
    else lastRead = p + 1;
  }
  while (lineLimit_ < lastRead) ReadLine();
  if (readEnd) pushedEnds_ = 1;  // read, then given back

  matchStart_ = pos_;
  if (rule) ruleEnd -= trailing[rule - 1];
  matchLength_ = rule ? ruleEnd - pos_ : 0;
  pos_ += matchLength_;
  return rule;
}

}  // namespace vc
