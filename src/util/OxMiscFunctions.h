// Format-switch comments, which turn formatting processes off and on for the rest of a text, and
// the Boolean words they use.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vc {

class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TSwitchComment {
  bool IsSwitch = false;
  uint32_t Flags = 0;
  bool TurnOn = false;
  std::string Error;  // empty when the comment was understood
};

constexpr uint32_t AllSwitchFlags = 0xFFFFFF;

// Throws EConvertError("StrToBoolean Error") for a value that is no Boolean word.
TSwitchComment ParseSwitchComment(std::string_view text);
bool TextToBoolean(std::string_view text);
bool StrToBoolean(std::string_view text);

}  // namespace vc
