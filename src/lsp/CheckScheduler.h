// Checks documents on a thread of its own. Bursts of edits coalesce: a document has at most one
// check waiting, always of its newest text, and a newer text cancels the check that runs on an
// older one. The scheduler hands reports on; it knows nothing of the protocol.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "lsp/Check.h"

namespace vc::lsp {

struct TCheckJob {
  std::string Uri;
  int64_t Version = 0;
  uint64_t Generation = 0;  // the settings the check ran under
  std::shared_ptr<const std::string> Text;
  const TLanguage* Language = nullptr;
};

struct TCheckDone {
  std::string Uri;
  int64_t Version = 0;
  uint64_t Generation = 0;
  TCheckReport Report;
};

class TCheckScheduler {
 public:
  // `done` hears every check that ran to its end, on the scheduler's thread.
  TCheckScheduler(size_t maxErrors, std::function<void(TCheckDone)> done);
  ~TCheckScheduler();
  TCheckScheduler(const TCheckScheduler&) = delete;
  TCheckScheduler& operator=(const TCheckScheduler&) = delete;

  void Schedule(TCheckJob job);
  // The document is gone: its waiting check is dropped, its running one cancelled.
  void Forget(const std::string& uri);
  void Stop();

 private:
  void Loop();

  size_t maxErrors_;
  std::function<void(TCheckDone)> done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> order_;  // documents with a waiting check, oldest first
  std::unordered_map<std::string, TCheckJob> waiting_;
  std::string running_;  // the document being checked
  std::atomic<bool> cancel_{false};
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace vc::lsp
