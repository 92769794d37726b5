// A thread that runs jobs one after another in the order they came. Jobs compute; they hand
// their results on themselves (to the server's event queue) and touch nothing else.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vc::lsp {

class TWorker {
 public:
  TWorker();
  ~TWorker();
  TWorker(const TWorker&) = delete;
  TWorker& operator=(const TWorker&) = delete;

  void Post(std::function<void()> job);
  // Lets the running job end and drops the waiting ones; no job runs after it returns.
  void Stop();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace vc::lsp
