// The scanner runtime: reads the text line by line, hands characters to the automaton, takes back
// what it read too far, counts lines and columns, and picks the longest match (the earlier rule
// on a tie). It knows nothing about SQL; the SQL scanner supplies the rules' actions.
//
// Lines end only at LF, and every line reaches the automaton followed by exactly one LF, the last
// line included. Characters pushed back never lower the line number, so a token whose automaton
// run looked into the next line carries that line's number and a column of 1 or less.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parse/OxLexAutomaton.h"
#include "parse/TreeArena.h"
#include "parse/YYSType.h"

namespace vc {

// The scanner state that exists once per process and is shared by every scanner object: the
// start condition survives from one scanner to the next unless an input was read to its end.
struct TScanContext {
  int StartState = scInitial;
  int AtLineStart = 0;
  YYSType TokenValue;  // the shared token value, filled by the scanner for the parser
};
// A plain global rather than a function-local static: the scanner reaches it for every token.
extern constinit TScanContext gScanContext;
inline TScanContext& ScanContext() { return gScanContext; }
inline YYSType& SharedTokenValue() { return gScanContext.TokenValue; }

class TOxCustomLexer {
 public:
  static constexpr int kEndOfInput = -1;  // what GetChar returns past the last character

  // The input is kept in the arena, so token texts can be slices of it.
  explicit TOxCustomLexer(TTreeArena& arena);
  virtual ~TOxCustomLexer() = default;
  TOxCustomLexer(const TOxCustomLexer&) = delete;
  TOxCustomLexer& operator=(const TOxCustomLexer&) = delete;

  // The SQL text. A UTF-8 byte order mark at its start is skipped, so columns count from after it.
  void SetInput(std::string_view text);
  std::string* EchoStream = nullptr;   // characters no rule takes
  std::string* ErrorStream = nullptr;  // fatal error messages

  virtual int Scan() = 0;
  virtual int GetToken() = 0;

  int32_t LineNo() const { return lineNo_; }
  // Column of the next character to be read on the current line, counted from 1.
  int32_t ColNo() const {
    return static_cast<int32_t>(1 + static_cast<int64_t>(pos_) - static_cast<int64_t>(lineStart_) - pushedEnds_);
  }
  bool FatalError() const { return fatal_; }
  size_t Position() const { return pos_; }
  size_t InputSize() const { return inputSize_; }

  int GetChar();
  void UngetChar(int c);
  void PutChar(int c);
  // Keeps the first n characters of the match and gives the others back.
  void Less(size_t n);
  void Return(int code) {
    retVal_ = code;
    done_ = true;
  }
  void Start(int startCondition) { context_.StartState = startCondition; }
  std::string_view CurrentText() const { return std::string_view(input_ + matchStart_, matchLength_); }
  // Whether the text lies inside the input (so it lives as long as the arena).
  bool IsInputSlice(std::string_view text) const {
    return text.data() >= input_ && text.data() + text.size() <= input_ + inputSize_;
  }
  // Writes "LexLib: " and the message to the error stream; no token follows.
  void Fatal(const std::string& message);
  // Resets for a new input, as at the end of every input.
  void Clear();

 protected:
  // One automaton run from the current start condition: reads while any rule could still match a
  // longer text, gives back what lies beyond the winning match and returns its rule (0: none).
  int Match();
  // True when the next GetChar gives the end of input.
  bool AtInputEnd() const { return pos_ >= inputSize_; }
  std::string_view InputRange(size_t from, size_t to) const { return std::string_view(input_ + from, to - from); }

  TTreeArena& arena_;

  bool done_ = false;
  int retVal_ = 0;

 private:
  void ReadLine();

  // The text, with the LF the last line gets when it has none, followed by a NUL that no rule
  // takes, so the automaton needs no bounds check.
  const char* input_ = "";
  size_t inputSize_ = 0;
  const uint8_t* byteClass_;
  const uint16_t* next_;
  const uint8_t* accept_;
  size_t classCount_;
  const TLexAutomaton& automaton_;
  TScanContext& context_;
  size_t pos_ = 0;           // next character to read
  size_t lineStart_ = 0;     // first character of the furthest line read
  size_t lineLimit_ = 0;     // just past the furthest line read
  int pushedEnds_ = 0;       // end-of-input reads given back (0 or 1)
  int32_t lineNo_ = 0;
  size_t matchStart_ = 0;
  size_t matchLength_ = 0;
  bool fatal_ = false;
};

// Inline: the scanner runs it once per token, and its caller sits in another file.
inline int TOxCustomLexer::Match() {
  const uint8_t* text = reinterpret_cast<const uint8_t*>(input_);
  const uint8_t* classes = byteClass_;
  const uint16_t* next = next_;
  const uint8_t* accept = accept_;
  const size_t width = classCount_;
  uint16_t state = automaton_.EntryState(context_.StartState);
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
  if (rule == ruleSlashLine) --ruleEnd;  // the LF after the slash is trailing context
  matchLength_ = rule ? ruleEnd - pos_ : 0;
  pos_ += matchLength_;
  return rule;
}

}  // namespace vc
