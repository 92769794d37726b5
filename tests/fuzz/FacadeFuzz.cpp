// libFuzzer target: arbitrary bytes through the facade (scanner, parser, tree building, error
// records and, for error-free input, every formatting process and the writer). Build and run with
// `make fuzz` (clang's libFuzzer with ASan and UBSan).
#include <cstddef>
#include <cstdint>
#include <string>

#include "process/Korvex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vc::TKorvex korvex;
  korvex.SqlBytes = std::string(reinterpret_cast<const char*>(data), size);
  int32_t result = korvex.Parse();
  // Every outcome must be one the callers know; an incomplete check must say why.
  if (result < -1) __builtin_trap();
  if (result == -1 && korvex.FailureText.empty()) __builtin_trap();
  if (result > 0 && korvex.SyntaxErrors.size() != static_cast<size_t>(result)) __builtin_trap();
  return 0;
}
