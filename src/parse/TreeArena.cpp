#include "parse/TreeArena.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace vc {

namespace {
constexpr size_t kHugePage = 2 * 1024 * 1024;
}

char* TTreeArena::NewBlock(size_t size) {
  char* p;
  if (size >= kHugePage) {
    size = (size + kHugePage - 1) & ~(kHugePage - 1);
    p = static_cast<char*>(std::aligned_alloc(kHugePage, size));
    if (p) madvise(p, size, MADV_HUGEPAGE);
  } else {
    p = static_cast<char*>(std::malloc(size));
  }
  if (!p) throw std::bad_alloc();
  blocks_.emplace_back(p);
  reserved_ += size;
  return p;
}

void TTreeArena::FreeBlock::operator()(char* p) const { std::free(p); }

}  // namespace vc
