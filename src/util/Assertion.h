// Internal consistency checks raise EAssertionFailed: the message plus the place it was raised,
// written as folder/unit (e.g. "Parse/OxTokenUtils"). Callers up to the facade treat it as a
// failed run; it never describes a fault in the user's SQL.
#pragma once

#include <stdexcept>
#include <string>

namespace vc {

class EAssertionFailed : public std::runtime_error {
 public:
  EAssertionFailed(std::string message, std::string location)
      : std::runtime_error(message + " (" + location + ")"),
        Message(std::move(message)),
        Location(std::move(location)) {}
  std::string Message;
  std::string Location;
};

[[noreturn]] inline void AssertFail(const std::string& message, const std::string& location) {
  throw EAssertionFailed(message, location);
}

inline void Assert(bool condition, const std::string& message, const char* location) {
  if (!condition) AssertFail(message, location);
}

}  // namespace vc
