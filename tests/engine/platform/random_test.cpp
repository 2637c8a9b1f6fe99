/*
 * Tests the seeded generator, first its raw output and then the ranges built on it. Each Random
 * carries its own state and each draw advances it, so equal seeds give equal sequences. The fixed
 * seeds make even the statistical tests repeat exactly from run to run. The last test covers the
 * generator shared through GameRandom.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

// Takes the generator by reference, so a second call continues the sequence instead of repeating
// it.
std::vector<uint32_t> Draw(Random& random, int count) {
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random.NextU32());
  return values;
}

// Reference values of splitmix64-seeded xoshiro128**, computed independently.
// A change here breaks replays and saved seeds on every platform.
TEST(RandomTest, SequenceMatchesReferenceForSeed) {
  Random zero(0);
  EXPECT_EQ(Draw(zero, 5), (std::vector<uint32_t>{0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405, 0x5c95a8da}));
  Random other(12345);
  EXPECT_EQ(Draw(other, 5), (std::vector<uint32_t>{0x89f4befd, 0x94e95a78, 0x7a8293bc, 0xf0f3ccf8, 0x4b9122d4}));
}

TEST(RandomTest, SameSeedSameSequenceAndSeedRestarts) {
  Random a(99);
  Random b(99);
  const std::vector<uint32_t> first = Draw(a, 100);
  EXPECT_EQ(first, Draw(b, 100));
  a.Seed(99);
  EXPECT_EQ(first, Draw(a, 100));
  Random c(100);
  EXPECT_NE(first, Draw(c, 100));
}

struct IntRangeCase {
  int min;
  int max;
};

TEST(RandomTest, IntRangeStaysInBounds) {
  // The upper bound is exclusive, and an empty or reversed range gives its minimum: {5, 5} yields
  // 5 and {7, 3} yields 7. The range from INT_MIN to INT_MAX is wider than an int can hold, so a
  // plain int subtraction would overflow.
  const IntRangeCase cases[] = {{0, 10}, {-5, 5}, {-10, -3}, {0, 1}, {5, 5}, {7, 3}, {INT_MIN, INT_MAX}, {-1, INT_MAX}};
  Random random(3);
  for (const IntRangeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(c.min, c.max);
      if (c.max <= c.min) {
        ASSERT_EQ(value, c.min);
      } else {
        ASSERT_GE(value, c.min);
        ASSERT_LT(value, c.max);
      }
      seen.insert(value);
    }
    // Widened before subtracting for the same reason. Only spans up to 20 are checked for
    // completeness, as 2000 draws could not cover the huge ones.
    const long long span = static_cast<long long>(c.max) - c.min;
    if (span > 0 && span <= 20) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value should occur";
    }
  }
}

TEST(RandomTest, FloatRangeIsInclusiveAndStaysInBounds) {
  struct Case {
    float min;
    float max;
  };
  // The width of the last range overflows a float to infinity, so computing min + (max - min) * t
  // would leave the bounds.
  const Case cases[] = {{0.0f, 1.0f}, {-3.5f, -1.25f}, {-2.0f, 2.0f}, {0.1f, 0.3f}, {-FLT_MAX, FLT_MAX}};
  Random random(5);
  for (const Case& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_TRUE(value >= c.min && value <= c.max) << value << " outside [" << c.min << ", " << c.max << "]";
    }
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(random.Range(4.0f, 1.0f), 4.0f);

  // Between two neighbouring floats both ends must come up.
  const float low = 1.0f;
  // No float lies between these two, so a draw can only be one end or the other.
  const float high = std::nextafter(1.0f, 2.0f);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 200; ++i) {
    const float value = random.Range(low, high);
    sawLow |= value == low;
    sawHigh |= value == high;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST(RandomTest, ValueStaysInUnitInterval) {
  Random random(11);
  double sum = 0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << value;
    sum += value;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
  Random random(7);
  std::array<int, 10> counts{};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(random.Range(0, 10))];
  for (int count : counts) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);  // within 10% of the mean
}

TEST(RandomTest, GameRandomUsesInstalledGenerator) {
  Random installed(42);
  SetGameRandom(&installed);
  EXPECT_EQ(&GameRandom(), &installed);
  // The installed generator is a local and only its address was handed over, so it has to be
  // uninstalled before it goes out of scope. After that GameRandom falls back to one lasting
  // generator, the same on each call.
  SetGameRandom(nullptr);
  EXPECT_NE(&GameRandom(), &installed);
  EXPECT_EQ(&GameRandom(), &GameRandom());
}

}  // namespace
}  // namespace engine
