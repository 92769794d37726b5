#include "parse/OxLexLib.h"

#include <cstring>

namespace vc {

constinit TScanContext gScanContext;

TOxCustomLexer::TOxCustomLexer(TTreeArena& arena)
    : arena_(arena), automaton_(TLexAutomaton::Instance()), context_(ScanContext()) {
  const TLexAutomaton& a = automaton_;
  byteClass_ = a.ByteClasses();
  next_ = a.Transitions();
  accept_ = a.AcceptRules();
  classCount_ = static_cast<size_t>(a.ClassCount());
}

void TOxCustomLexer::SetInput(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool addLf = !text.empty() && text.back() != '\n';
  inputSize_ = text.size() + (addLf ? 1 : 0);
  char* buffer = static_cast<char*>(arena_.Allocate(inputSize_ + 1, 1));
  if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
  if (addLf) buffer[text.size()] = '\n';
  buffer[inputSize_] = '\0';
  input_ = buffer;
  pos_ = lineStart_ = lineLimit_ = 0;
  pushedEnds_ = 0;
  lineNo_ = 0;
  matchStart_ = matchLength_ = 0;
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
  pos_ = inputSize_;
  pushedEnds_ = 0;
  ScanContext().StartState = scInitial;
  ScanContext().AtLineStart = 1;
  matchLength_ = 0;
}

}  // namespace vc
