#include "util/MessageSink.h"

#include <atomic>
#include <iostream>

namespace vc {

namespace {
std::atomic<TMessageSink*> gSink{nullptr};
}

void SetMessageSink(TMessageSink* sink) { gSink = sink; }

void ShowModalMessage(const std::string& text) {
  if (TMessageSink* s = gSink) s->ShowMessage(text);
  else std::cerr << text << "\n";
}

void ShowModalError(const std::string& text) {
  if (TMessageSink* s = gSink) s->ShowError(text);
  else std::cerr << "error: " << text << "\n";
}

}  // namespace vc
