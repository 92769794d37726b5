// The value that carries each token from the scanner to the parser, and the value of every parser
// stack entry.
#pragma once

#include <cstdint>
#include <string_view>

namespace vc {

class TParseTreeNode;
class TSourceToken;

struct YYSType {
  int32_t IntValue = 0;
  TParseTreeNode* Node = nullptr;
  TSourceToken* Token = nullptr;
  // The text the scanner matched; valid until the scanner's next call.
  std::string_view Text;
};

}  // namespace vc
