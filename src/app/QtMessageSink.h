// The engine's modal messages in the desktop app: message boxes shown on the UI thread; a worker
// thread waits until the box is closed.
#pragma once

#include "util/MessageSink.h"

namespace vc::app {

class TQtMessageSink : public TMessageSink {
 public:
  TQtMessageSink();
  ~TQtMessageSink() override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;

 private:
  void Show(const std::string& text, bool error);
};

}  // namespace vc::app
