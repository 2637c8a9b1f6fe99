#include "engine/platform/random.h"

#include <algorithm>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// 24 bits: every value is exact in a float, so the top one maps to exactly 1.
constexpr uint32_t kUnitSteps = (1u << 24) - 1;

Random* installedRandom = nullptr;

}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t mix = seed;
  const uint64_t low = SplitMix64(mix);
  const uint64_t high = SplitMix64(mix);
  state_[0] = static_cast<uint32_t>(low);
  state_[1] = static_cast<uint32_t>(low >> 32);
  state_[2] = static_cast<uint32_t>(high);
  state_[3] = static_cast<uint32_t>(high >> 32);
  // An all-zero state would only ever produce zeros.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t Random::NextU32() {
  const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Draws below `threshold` would make low results more likely than high ones.
  const uint32_t threshold = (0u - span) % span;
  uint32_t draw = NextU32();
  while (draw < threshold) draw = NextU32();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + draw % span);
}

float Random::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>(kUnitSteps); }

float Random::Range(float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive)) return minInclusive;
  const float t = Value();
  // Weighted sum rather than min + (max - min) * t: the width may overflow a float.
  const float value = minInclusive * (1.0f - t) + maxInclusive * t;
  // Rounding may step just past either end.
  return std::clamp(value, minInclusive, maxInclusive);
}

Random& GameRandom() {
  static Random builtIn(0);
  return installedRandom ? *installedRandom : builtIn;
}

void SetGameRandom(Random* random) { installedRandom = random; }

}  // namespace engine
