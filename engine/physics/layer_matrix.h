/*
 * Stores which layers meet as one 32-bit word per layer, writing both (a, b) and (b, a) so that
 * either order reads the same answer.
 */
#pragma once
#include <array>
#include <cstdint>

namespace engine::physics_internal {

// Which of the 32 layers meet which; symmetric, all on at first.
class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(~0u); }
  bool Collide(int a, int b) const { return ((rows_[Index(a)] >> Index(b)) & 1u) != 0; }
  void Set(int a, int b, bool collide) {
    Put(Index(a), Index(b), collide);
    Put(Index(b), Index(a), collide);
  }

 private:
  // Keeps the row and the shift within 0 to 31 by wrapping: 32 lands on layer 0 and -1 on layer
  // 31.
  static unsigned Index(int layer) { return static_cast<unsigned>(layer) & 31u; }
  void Put(unsigned row, unsigned column, bool on) {
    rows_[row] = on ? (rows_[row] | (1u << column)) : (rows_[row] & ~(1u << column));
  }
  std::array<uint32_t, 32> rows_;
};

}  // namespace engine::physics_internal
