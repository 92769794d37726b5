// A queue that many threads put into and one thread takes from, waiting while it is empty.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

namespace vc::lsp {

template <typename T>
class TEventQueue {
 public:
  void Push(T item) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    ready_.notify_one();
  }
  T Pop() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return !items_.empty(); });
    T item = std::move(items_.front());
    items_.pop_front();
    return item;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<T> items_;
};

}  // namespace vc::lsp
