// The arena that owns the memory of every node and token of one parse tree. The tree's owner
// (the facade for one file, a test, a benchmark) keeps the arena; nodes link to one another with
// non-owning pointers and are released all at once when the arena goes. Destroying a node only
// detaches it, so a destroyed node never leaves a dangling pointer behind while the arena lives.
//
// Everything placed in the arena must be trivially releasable: its memory comes from the arena and
// its destructor is never run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace vc {

class TTreeArena {
 public:
  TTreeArena() = default;
  ~TTreeArena();
  TTreeArena(const TTreeArena&) = delete;
  TTreeArena& operator=(const TTreeArena&) = delete;

  // A bump allocation: a few instructions on the scanner's hot path.
  void* Allocate(size_t size, size_t align) {
    uintptr_t p = (cur_ + align - 1) & ~static_cast<uintptr_t>(align - 1);
    if (p + size > end_ || cur_ == 0) return AllocateSlow(size, align);
    cur_ = p + size;
    return reinterpret_cast<void*>(p);
  }

  template <class T, class... Args>
  T* Make(Args&&... args) {
    return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

  // A copy of the text in the arena; not zero-terminated.
  const char* CopyText(std::string_view text) {
    if (text.empty()) return "";
    char* p = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(p, text.data(), text.size());
    return p;
  }

  // Bytes taken from the system so far.
  size_t Reserved() const { return reserved_; }

  // What the tree code keeps once per arena: the defaults its nodes share.
  void* NodeDefaults = nullptr;

 private:
  void* AllocateSlow(size_t size, size_t align) {
    size_t want = size + align;
    if (want > blockSize_ / 4) {  // a large request gets a block of its own
      uintptr_t p = reinterpret_cast<uintptr_t>(NewBlock(want));
      return reinterpret_cast<void*>((p + align - 1) & ~static_cast<uintptr_t>(align - 1));
    }
    cur_ = reinterpret_cast<uintptr_t>(NewBlock(blockSize_));
    end_ = cur_ + blockSize_;
    if (blockSize_ < kMaxBlock) blockSize_ *= 2;
    return Allocate(size, align);
  }

  // Large blocks are aligned for transparent huge pages: a parse writes every byte of its blocks
  // once, and faulting them in 4 KiB at a time costs more than scanning the text. A finished
  // parse leaves its large blocks in TArenaBlockPool for the next one, pages and all.
  char* NewBlock(size_t size);
  static char* AllocateBlock(size_t size);

  struct Block {
    char* Memory;
    size_t Size;
  };
  static constexpr size_t kMaxBlock = 8 * 1024 * 1024;
  uintptr_t cur_ = 0;
  uintptr_t end_ = 0;
  size_t blockSize_ = 16 * 1024;
  size_t reserved_ = 0;
  std::vector<Block> blocks_;
};

// The large blocks of finished parses, kept for the next parse of the process: getting fresh pages
// from the system (and having them cleared) costs more than the whole parse, and a user checks
// file after file. Holds at most Limit bytes; what does not fit goes back to the system.
class TArenaBlockPool {
 public:
  static TArenaBlockPool& Instance();
  // A kept block of exactly this size, or null.
  char* Take(size_t size);
  // Keeps the block, or returns false when the pool is full (or pooling is off).
  bool Give(char* memory, size_t size);
  // Returns every kept block to the system.
  void Release();
  size_t Held();
  // False in sanitizer builds, where every block goes straight back to the system.
  static bool Enabled();

  size_t Limit = 512 * 1024 * 1024;

 private:
  std::mutex mutex_;
  std::vector<std::pair<char*, size_t>> blocks_;
  size_t held_ = 0;
};

// A growable list of non-owning pointers whose storage lives in an arena. It is a gap buffer:
// the formatter edits a node's children as it walks them from left to right, and inserting or
// removing at the gap costs nothing however many children the node has (the statement list of a
// large script has hundreds of thousands). Lookups start where the previous one ended.
//
// The list itself is one word, because every node and token of a tree carries one: empty, a single
// item held in place (half of all interior nodes have one child, and no token has any), or a block
// in the arena with the counters in front of the items.
template <class T>
class TArenaList {
 public:
  class Iterator {
   public:
    Iterator(const TArenaList* list, size_t i) : list_(list), i_(i) {}
    T* operator*() const { return (*list_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }

   private:
    const TArenaList* list_;
    size_t i_;
  };

  size_t Count() const {
    if (bits_ & kSingle) return 1;
    return bits_ ? block()->Count : 0;
  }
  bool Empty() const { return Count() == 0; }
  T* operator[](size_t i) const {
    if (bits_ & kSingle) return reinterpret_cast<T*>(bits_ & ~kSingle);
    const Block* b = block();
    return b->Items()[i < b->GapStart ? i : i + (b->Capacity - b->Count)];
  }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, Count()); }

  void Insert(TTreeArena& arena, size_t index, T* item) {
    if (bits_ == 0) {
      bits_ = reinterpret_cast<uintptr_t>(item) | kSingle;
      return;
    }
    Block* b = (bits_ & kSingle) ? nullptr : block();
    if (!b || b->Count == b->Capacity) b = Grow(arena, b ? b->Capacity * 2 : 4);
    MoveGap(b, index);
    b->Items()[b->GapStart++] = item;
    ++b->Count;
  }
  void Add(TTreeArena& arena, T* item) { Insert(arena, Count(), item); }
  // Makes the list exactly these items, in one allocation at most.
  void Assign(TTreeArena& arena, T* const* items, size_t n) {
    if (n <= 1) {
      bits_ = n ? reinterpret_cast<uintptr_t>(items[0]) | kSingle : 0;
      return;
    }
    bits_ = 0;
    Block* b = Grow(arena, static_cast<uint32_t>(n));
    std::memcpy(b->Items(), items, n * sizeof(T*));
    b->Count = b->GapStart = static_cast<uint32_t>(n);
  }
  // Room for at least n items, so that a list of known length is allocated once.
  void Reserve(TTreeArena& arena, uint32_t n) {
    if (n < 2) return;
    Block* b = (bits_ == 0 || (bits_ & kSingle)) ? nullptr : block();
    if (!b || n > b->Capacity) Grow(arena, n);
  }
  void RemoveAt(size_t index) {
    if (bits_ == 0) return;  // nothing to remove
    if (bits_ & kSingle) {
      bits_ = 0;
      return;
    }
    Block* b = block();
    MoveGap(b, index);
    --b->Count;  // the item after the gap joins the gap
    if (b->LastHit > index) --b->LastHit;
  }
  void Clear() {
    if (bits_ == 0 || (bits_ & kSingle)) {
      bits_ = 0;
      return;
    }
    Block* b = block();
    b->Count = b->GapStart = b->LastHit = 0;
  }
  long IndexOf(const T* item) const {
    if (bits_ & kSingle) return (*this)[0] == item ? 0 : -1;
    size_t n = Count();
    if (n == 0) return -1;
    // Search outwards from the previous hit: edits and lookups stay close to where the walk is.
    Block* b = block();
    size_t start = b->LastHit < n ? b->LastHit : n - 1;
    for (size_t d = 0; d < n; ++d) {
      size_t up = start + d;
      if (up < n && (*this)[up] == item) return Hit(b, up);
      if (d > 0 && d <= start && (*this)[start - d] == item) return Hit(b, start - d);
      if (up >= n && d > start) break;
    }
    return -1;
  }

 private:
  static constexpr uintptr_t kSingle = 1;
  struct Block {
    uint32_t Count;
    uint32_t Capacity;
    uint32_t GapStart;
    uint32_t LastHit;
    T** Items() { return reinterpret_cast<T**>(this + 1); }
    T* const* Items() const { return reinterpret_cast<T* const*>(this + 1); }
  };
  static_assert(sizeof(Block) % alignof(T*) == 0);

  Block* block() const { return reinterpret_cast<Block*>(bits_); }
  static long Hit(Block* b, size_t i) {
    b->LastHit = static_cast<uint32_t>(i);
    return static_cast<long>(i);
  }
  // Moves the gap so that it starts at logical position index.
  static void MoveGap(Block* b, size_t index) {
    size_t gap = b->Capacity - b->Count;
    T** data = b->Items();
    if (index < b->GapStart) {
      std::memmove(data + index + gap, data + index, (b->GapStart - index) * sizeof(T*));
    } else if (index > b->GapStart) {
      std::memmove(data + b->GapStart, data + b->GapStart + gap, (index - b->GapStart) * sizeof(T*));
    }
    b->GapStart = static_cast<uint32_t>(index);
  }
  Block* Grow(TTreeArena& arena, uint32_t cap) {
    size_t count = Count();
    if (cap < count) cap = static_cast<uint32_t>(count);
    void* memory = arena.Allocate(sizeof(Block) + cap * sizeof(T*), alignof(T*));
    Block* fresh = static_cast<Block*>(memory);
    for (size_t i = 0; i < count; ++i) fresh->Items()[i] = (*this)[i];
    fresh->Count = fresh->GapStart = static_cast<uint32_t>(count);
    fresh->Capacity = cap;
    fresh->LastHit = 0;
    bits_ = reinterpret_cast<uintptr_t>(fresh);
    return fresh;
  }

  uintptr_t bits_ = 0;
};

// A plain growable list in an arena, for lists that are only appended to and cleared.
template <class T>
class TArenaVector {
 public:
  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  T* operator[](size_t i) const { return data_[i]; }
  T** begin() const { return data_; }
  T** end() const { return data_ + count_; }
  void Add(TTreeArena& arena, T* item) {
    if (count_ == capacity_) {
      uint32_t cap = capacity_ ? capacity_ * 2 : 2;
      T** fresh = static_cast<T**>(arena.Allocate(cap * sizeof(T*), alignof(T*)));
      if (count_) std::memcpy(fresh, data_, count_ * sizeof(T*));
      data_ = fresh;
      capacity_ = cap;
    }
    data_[count_++] = item;
  }
  void Clear() { count_ = 0; }

 private:
  T** data_ = nullptr;
  uint32_t count_ = 0;
  uint32_t capacity_ = 0;
};

}  // namespace vc
