#include "parse/TreeArena.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace vc {

namespace {
constexpr size_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kPage = 4096;
}  // namespace

TTreeArena::~TTreeArena() {
  if (next_.valid()) std::free(next_.get());
}

char* TTreeArena::AllocateBlock(size_t size, bool prefault) {
  char* p;
  if (size >= kHugePage) {
    p = static_cast<char*>(std::aligned_alloc(kHugePage, size));
    if (p) madvise(p, size, MADV_HUGEPAGE);
  } else {
    p = static_cast<char*>(std::malloc(size));
  }
  if (p && prefault) {
    for (size_t i = 0; i < size; i += kPage) static_cast<volatile char*>(p)[i] = 0;
  }
  return p;
}

char* TTreeArena::NewBlock(size_t size) {
  char* p = nullptr;
  if (size >= kHugePage) size = (size + kHugePage - 1) & ~(kHugePage - 1);
  if (next_.valid()) {
    if (nextSize_ == size) {
      p = next_.get();
    } else {
      std::free(next_.get());
    }
  }
  if (!p) p = AllocateBlock(size, false);
  if (!p) throw std::bad_alloc();
  blocks_.emplace_back(p);
  reserved_ += size;
  // Large blocks come one after another: prepare the next of the size the arena will ask for.
  if (size >= kHugePage && size == blockSize_) {
    nextSize_ = blockSize_ < kMaxBlock ? blockSize_ * 2 : blockSize_;
    try {
      next_ = std::async(std::launch::async, AllocateBlock, nextSize_, true);
    } catch (const std::system_error&) {
      next_ = {};  // no thread to be had: the next block is made when needed
    }
  }
  return p;
}

void TTreeArena::FreeBlock::operator()(char* p) const { std::free(p); }

}  // namespace vc
