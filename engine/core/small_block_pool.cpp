/*
 * Serves blocks of up to 1024 bytes from 64 KB slabs, with one size class per 16 bytes. An
 * allocation first reuses a freed block of its class, then cuts from the class's current slab, and
 * takes a new slab only when the next block no longer fits. Slabs are released only when the pools
 * are destroyed.
 */
#include "engine/core/small_block_pool.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_PLAIN_HEAP 1
#endif
#endif

namespace engine {
#ifndef ENGINE_PLAIN_HEAP
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // bigger blocks use the plain heap
constexpr std::size_t kSlabBytes = 64 * 1024;

// Lives inside the freed block itself, so the free list needs no memory of its own.
struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;
  char* end = nullptr;
};

struct Pools {
  SizeClass classes[kLargest / kGranule + 1];
  std::vector<void*> slabs;
  ~Pools() {
    for (void* s : slabs) ::operator delete(s);
  }
};

Pools& ThePools() {
  static Pools pools;
  return pools;
}

// Rounds up to a multiple of 16: 40 becomes 48, which is class 3.
std::size_t Rounded(std::size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

}  // namespace
#endif

void* AllocateSmallBlock(std::size_t size) {
#ifdef ENGINE_PLAIN_HEAP
  return ::operator new(size);
#else
  const std::size_t bytes = Rounded(size);
  if (bytes > kLargest) return ::operator new(size);
  Pools& pools = ThePools();
  SizeClass& c = pools.classes[bytes / kGranule];
  if (c.free) {
    FreeBlock* b = c.free;
    c.free = b->next;
    return b;
  }
  if (c.cursor == nullptr || c.cursor + bytes > c.end) {
    char* slab = static_cast<char*>(::operator new(kSlabBytes));
    pools.slabs.push_back(slab);
    c.cursor = slab;
    c.end = slab + kSlabBytes;
  }
  void* block = c.cursor;
  c.cursor += bytes;
  return block;
#endif
}

void FreeSmallBlock(void* block, std::size_t size) {
  if (!block) return;
#ifdef ENGINE_PLAIN_HEAP
  ::operator delete(block);
  (void)size;
#else
  // The size must be the one given to AllocateSmallBlock, since it alone decides between the heap
  // and a class's free list.
  const std::size_t bytes = Rounded(size);
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  SizeClass& c = ThePools().classes[bytes / kGranule];
  auto* b = static_cast<FreeBlock*>(block);
  b->next = c.free;
  c.free = b;
#endif
}

}  // namespace engine
