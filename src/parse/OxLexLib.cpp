#include "parse/OxLexLib.h"

#include <cstring>

namespace vc {

TOxCustomLexer::TOxCustomLexer(TTreeArena& arena, const TLexAutomaton& automaton)
    : arena_(arena), automaton_(automaton) {
  const TLexAutomaton& a = automaton_;
  byteClass_ = a.ByteClasses();
  next_ = a.Transitions();
  accept_ = a.AcceptRules();
  classCount_ = static_cast<size_t>(a.ClassCount());
}

void TOxCustomLexer::SetInput(std::string_view text, bool nulTerminated) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (nulTerminated && !text.empty() && text.back() == '\n') {
    input_ = text.data();
    inputSize_ = text.size();
  } else {
    bool addLf = !text.empty() && text.back() != '\n';
    inputSize_ = text.size() + (addLf ? 1 : 0);
    char* buffer = static_cast<char*>(arena_.Allocate(inputSize_ + 1, 1));
    if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
    if (addLf) buffer[text.size()] = '\n';
    buffer[inputSize_] = '\0';
    input_ = buffer;
  }
  pos_ = lineStart_ = lineLimit_ = 0;
  pushedEnds_ = 0;
  lineNo_ = 0;
  matchStart_ = matchLength_ = 0;
  tokenStart_ = lastTokenEnd_ = 0;
  lastToken_ = nullptr;
}

TSourcePos TOxCustomLexer::PositionElsewhere(size_t offset) const {
  auto column = [](size_t from, size_t to) { return static_cast<int32_t>(to - from + 1); };
  if (lineNo_ == 0) return {1, column(0, offset)};
  // Past the furthest line read (at the start of the next one, usually).
  if (offset >= lineStart_) {
    int32_t line = lineNo_;
    size_t begin = lineLimit_;
    for (size_t i = lineLimit_; i < offset; ++i)
      if (input_[i] == '\n') ++line, begin = i + 1;
    return {line + 1, column(begin, offset)};
  }
  // The automaton looked ahead across line ends: count them back to the offset.
  int32_t line = lineNo_;
  for (size_t i = offset; i < lineStart_; ++i)
    if (input_[i] == '\n') --line;
  size_t begin = offset;
  while (begin > 0 && input_[begin - 1] != '\n') --begin;
  return {line, column(begin, offset)};
}

void TOxCustomLexer::ReadLine() {
  ++lineNo_;
  lineStart_ = lineLimit_;
  const void* lf = std::memchr(input_ + lineStart_, '\n', inputSize_ - lineStart_);
  lineLimit_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - input_) + 1 : inputSize_;
}

int TOxCustomLexer::GetChar() {
  if (pos_ < lineLimit_) return static_cast<uint8_t>(input_[pos_++]);
  if (pushedEnds_ > 0) {
    --pushedEnds_;
    return kEndOfInput;
  }
  if (pos_ < inputSize_) {
    ReadLine();
    return static_cast<uint8_t>(input_[pos_++]);
  }
  return kEndOfInput;
}

void TOxCustomLexer::UngetChar(int c) {
  if (c == kEndOfInput) ++pushedEnds_;
  else --pos_;
}

void TOxCustomLexer::Less(size_t n) {
  if (n < matchLength_) {
    pos_ -= matchLength_ - n;
    matchLength_ = n;
  }
}

void TOxCustomLexer::Clear() {
  pos_ = inputSize_;
  pushedEnds_ = 0;
  startState_ = scInitial;
  matchLength_ = 0;
}

}  // namespace vc
