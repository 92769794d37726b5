#include "parse/TreeArena.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#elif defined(_WIN32)
#include <malloc.h>
#endif

namespace vc {

namespace {
constexpr size_t kHugePage = 2 * 1024 * 1024;
// Blocks from this size up are kept for the next parse. Their sizes are rounded (to a power of two,
// from 2 MiB on to whole huge pages), so that one parse's blocks fit the next one's requests.
constexpr size_t kPooledBlock = 256 * 1024;
// Windows has no aligned_alloc: its aligned blocks come from _aligned_malloc and must go back
// through _aligned_free, so there every block takes that way.
char* AllocateAligned(size_t alignment, size_t size) {
#ifdef _WIN32
  return static_cast<char*>(_aligned_malloc(size, alignment));
#else
  return static_cast<char*>(alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, size) : std::malloc(size));
#endif
}

void FreeBlock(char* block) {
#ifdef _WIN32
  _aligned_free(block);
#else
  std::free(block);
#endif
}
}  // namespace

// Under the address sanitizer every block goes straight back, so that a node used after its tree
// is gone is caught instead of landing in the next parse's memory.
#if defined(__SANITIZE_ADDRESS__)
#define VC_POOL_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VC_POOL_BLOCKS 0
#endif
#endif
#ifndef VC_POOL_BLOCKS
#define VC_POOL_BLOCKS 1
#endif

TArenaBlockPool& TArenaBlockPool::Instance() {
  // Never destroyed: an arena may still go away while the process shuts down.
  static TArenaBlockPool* pool = new TArenaBlockPool;
  return *pool;
}

bool TArenaBlockPool::Enabled() { return VC_POOL_BLOCKS != 0; }

char* TArenaBlockPool::Take(size_t size) {
  std::lock_guard lock(mutex_);
  for (size_t i = blocks_.size(); i-- > 0;) {
    if (blocks_[i].second != size) continue;
    char* p = blocks_[i].first;
    blocks_.erase(blocks_.begin() + static_cast<long>(i));
    held_ -= size;
    return p;
  }
  return nullptr;
}

bool TArenaBlockPool::Give(char* memory, size_t size) {
  if (!VC_POOL_BLOCKS) return false;
  std::lock_guard lock(mutex_);
  if (held_ + size > Limit) return false;
  blocks_.emplace_back(memory, size);
  held_ += size;
  return true;
}

void TArenaBlockPool::Release() {
  std::lock_guard lock(mutex_);
  for (auto& b : blocks_) FreeBlock(b.first);
  blocks_.clear();
  held_ = 0;
}

size_t TArenaBlockPool::Held() {
  std::lock_guard lock(mutex_);
  return held_;
}

TTreeArena::~TTreeArena() {
  std::vector<Block> blocks = std::move(blocks_);
  TArenaBlockPool& pool = TArenaBlockPool::Instance();
  // The largest blocks first: they are the ones a parse of a large script asks for again.
  for (size_t i = blocks.size(); i-- > 0;) {
    if (blocks[i].Size >= kPooledBlock && pool.Give(blocks[i].Memory, blocks[i].Size)) continue;
    FreeBlock(blocks[i].Memory);
  }
}

char* TTreeArena::AllocateBlock(size_t size) {
  char* p;
  if (size >= kHugePage) {
    p = AllocateAligned(kHugePage, size);
#ifdef MADV_HUGEPAGE
    if (p) madvise(p, size, MADV_HUGEPAGE);
#endif
  } else {
    p = AllocateAligned(alignof(std::max_align_t), size);
  }
  return p;
}

char* TTreeArena::NewBlock(size_t size) {
  char* p = nullptr;
  if (size >= kHugePage) {
    size = (size + kHugePage - 1) & ~(kHugePage - 1);
  } else if (size >= kPooledBlock) {
    size_t rounded = kPooledBlock;
    while (rounded < size) rounded *= 2;
    size = rounded;
  }
  if (size >= kPooledBlock) p = TArenaBlockPool::Instance().Take(size);
  if (!p) p = AllocateBlock(size);
  if (!p) throw std::bad_alloc();
  blocks_.push_back({p, size});
  reserved_ += size;
  return p;
}


}  // namespace vc
