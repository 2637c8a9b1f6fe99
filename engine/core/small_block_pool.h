#pragma once
#include <cstddef>

namespace engine {

// Components are allocated from slabs per size class, so components created
// together sit together in memory and a frame's walk over them streams
// through the cache instead of jumping across the heap. Freed blocks are
// reused by the next allocation of their class. Under the address sanitizer
// the plain heap is used, so that it still sees every block.
void* AllocateSmallBlock(std::size_t size);
void FreeSmallBlock(void* block, std::size_t size);

}  // namespace engine
