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

// The message is only turned into a string when the check fails: checks sit on hot paths.
inline void Assert(bool condition, const char* message, const char* location) {
  if (!condition) AssertFail(message, location);
}

}  // namespace vc
