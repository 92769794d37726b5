// Where the engine's modal messages go ("No settings found", "Must be select", ...). The desktop
// app shows them as modal boxes on the UI thread while the worker waits; the command line prints
// them to standard error, which is also what happens when no sink is installed.
#pragma once

#include <string>

namespace vc {

class TMessageSink {
 public:
  virtual ~TMessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;  // a plain message box with OK
  virtual void ShowError(const std::string& text) = 0;    // an error box with OK
};

void SetMessageSink(TMessageSink* sink);
void ShowModalMessage(const std::string& text);
void ShowModalError(const std::string& text);

}  // namespace vc
