#include "lsp/CheckScheduler.h"

namespace vc::lsp {

TCheckScheduler::TCheckScheduler(size_t maxErrors, std::function<void(TCheckDone)> done)
    : maxErrors_(maxErrors), done_(std::move(done)), thread_(&TCheckScheduler::Loop, this) {}

TCheckScheduler::~TCheckScheduler() { Stop(); }

void TCheckScheduler::Schedule(TCheckJob job) {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    if (job.Uri == running_) cancel_.store(true, std::memory_order_relaxed);
    auto [it, inserted] = waiting_.insert_or_assign(job.Uri, job);
    if (inserted) order_.push_back(job.Uri);
  }
  wake_.notify_one();
}

void TCheckScheduler::Forget(const std::string& uri) {
  std::lock_guard lock(mutex_);
  if (uri == running_) cancel_.store(true, std::memory_order_relaxed);
  if (waiting_.erase(uri) > 0) std::erase(order_, uri);
}

void TCheckScheduler::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    cancel_.store(true, std::memory_order_relaxed);
    waiting_.clear();
    order_.clear();
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void TCheckScheduler::Loop() {
  for (;;) {
    TCheckJob job;
    {
      std::unique_lock lock(mutex_);
      running_.clear();
      wake_.wait(lock, [this] { return stop_ || !order_.empty(); });
      if (stop_) return;
      std::string uri = std::move(order_.front());
      order_.pop_front();
      auto it = waiting_.find(uri);
      job = std::move(it->second);
      waiting_.erase(it);
      running_ = job.Uri;
      cancel_.store(false, std::memory_order_relaxed);
    }
    TCheckDone done{job.Uri, job.Version, job.Generation, CheckText(*job.Text, *job.Language, &cancel_, maxErrors_)};
    job.Text.reset();
    if (!done.Report.Cancelled) done_(std::move(done));
  }
}

}  // namespace vc::lsp
