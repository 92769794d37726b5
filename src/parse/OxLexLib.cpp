#include "parse/OxLexLib.h"

#include <cstring>

namespace vc {

TScanContext& ScanContext() {
  static TScanContext context;
  return context;
}

void TOxCustomLexer::SetInput(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  input_.assign(text);
  if (!input_.empty() && input_.back() != '\n') input_.push_back('\n');
  pos_ = lineStart_ = lineLimit_ = 0;
  pushedEnds_ = 0;
  lineNo_ = 0;
  matchStart_ = matchLength_ = 0;
}

void TOxCustomLexer::ReadLine() {
  ++lineNo_;
  lineStart_ = lineLimit_;
  const void* lf = std::memchr(input_.data() + lineStart_, '\n', input_.size() - lineStart_);
  lineLimit_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - input_.data()) + 1 : input_.size();
}

int TOxCustomLexer::GetChar() {
  if (pos_ < lineLimit_) return static_cast<uint8_t>(input_[pos_++]);
  if (pushedEnds_ > 0) {
    --pushedEnds_;
    return kEndOfInput;
  }
  if (pos_ < input_.size()) {
    ReadLine();
    return static_cast<uint8_t>(input_[pos_++]);
  }
  return kEndOfInput;
}

void TOxCustomLexer::UngetChar(int c) {
  if (c == kEndOfInput) ++pushedEnds_;
  else --pos_;
}

void TOxCustomLexer::PutChar(int c) {
  if (!EchoStream || c == kEndOfInput || c == 0) return;
  if (c == '\n') EchoStream->append("\r\n");
  else EchoStream->push_back(static_cast<char>(c));
}

void TOxCustomLexer::Less(size_t n) {
  if (n < matchLength_) {
    pos_ -= matchLength_ - n;
    matchLength_ = n;
  }
}

void TOxCustomLexer::Fatal(const std::string& message) {
  if (ErrorStream) ErrorStream->append("LexLib: " + message + "\r\n");
  fatal_ = true;
}

void TOxCustomLexer::Clear() {
  pos_ = input_.size();
  pushedEnds_ = 0;
  ScanContext().StartState = scInitial;
  ScanContext().AtLineStart = 1;
  matchLength_ = 0;
}

int TOxCustomLexer::Match() {
  const TLexAutomaton& automaton = TLexAutomaton::Instance();
  const uint8_t* text = reinterpret_cast<const uint8_t*>(input_.data());
  const size_t end = input_.size();  // text[end] is the string's terminating NUL: no rule takes it
  uint16_t state = automaton.EntryState(ScanContext().StartState);
  size_t p = pos_;
  int rule = 0;
  size_t ruleEnd = p;
  for (;;) {
    uint16_t next = automaton.Next(state, text[p]);
    if (next == TLexAutomaton::kDead) break;
    state = next;
    ++p;
    if (uint8_t r = automaton.AcceptRule(state)) {
      rule = r;
      ruleEnd = p;
    }
  }
  // The character that stopped the run was read too, unless the state could go nowhere anyway.
  bool readEnd = false;
  size_t lastRead = p;  // one past the last character read
  if (automaton.HasTransitions(state)) {
    if (p >= end) readEnd = true;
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
