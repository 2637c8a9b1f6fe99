#pragma once

#include <cstdint>

namespace engine {

// The game's random numbers: xoshiro128** seeded through splitmix64, written
// out by hand so a seed gives the same sequence with every standard library
// (the std distributions differ between libstdc++ and libc++).
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Uniform in [minInclusive, maxExclusive), without modulo bias; min when max <= min.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive], both ends reachable; min when max <= min.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  float Value();

 private:
  uint32_t state_[4] = {};
};

// The generator game code draws from. The host installs its own; without one
// (or after SetGameRandom(nullptr)) a built-in generator seeded with 0 is used.
Random& GameRandom();
void SetGameRandom(Random* random);

}  // namespace engine
