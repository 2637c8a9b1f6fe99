#pragma once

namespace engine {

// Asks for the memory at `p` ahead of its use. Long walks over components
// scattered on the heap (every body each step, every updater each frame)
// spend most of their time waiting for memory; asking a few entries ahead
// overlaps the waits. Never changes what the walk does.
inline void Prefetch(const void* p) {
  if (p) __builtin_prefetch(p);
}

}  // namespace engine
