#include "lsp/TextDocument.h"

#include <algorithm>
#include <atomic>

namespace vc::lsp {

TTextDocument::TTextDocument(std::string text) : text_(std::make_shared<std::string>(std::move(text))), lines_(*text_) {}

void TTextDocument::SetText(std::string text) {
  text_ = std::make_shared<std::string>(std::move(text));
  lines_.Rebuild(*text_);
}

void TTextDocument::Replace(size_t from, size_t to, std::string_view replacement) {
  from = std::min(from, text_->size());
  to = std::clamp(to, from, text_->size());
  // Only this document hands out snapshots, on this thread: a count of one means no worker holds
  // the text, and it can change in place.
  if (text_.use_count() == 1) {
    // Pairs with the release of the worker's last reference: its reads happen before this write.
    std::atomic_thread_fence(std::memory_order_acquire);
    text_->replace(from, to - from, replacement);
  } else {
    auto next = std::make_shared<std::string>();
    next->reserve(text_->size() - (to - from) + replacement.size());
    next->append(*text_, 0, from).append(replacement).append(*text_, to);
    text_ = std::move(next);
  }
  lines_.Rebuild(*text_);
}

}  // namespace vc::lsp
