/*
 * Checks the text written for floats and doubles. Two tables fix the exact spelling of awkward
 * values, while the sweeps put each value through the main writer and its portable counterpart in
 * engine::detail and demand equal strings. FloatText and DoubleText hand the writer an empty
 * string, and the ReadsBack helpers parse a text with both the C library and FromJson. The random
 * sweeps use fixed seeds, so a failure comes back on the next run.
 */
#include "engine/data/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "engine/data/json_reader.h"

namespace {

// Reinterprets the bits instead of converting the number: 0x3f800000 gives 1.0f, not
// 1065353216.0f.
float FloatFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
double DoubleFromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

std::string FloatText(float value) {
  std::string out;
  engine::AppendFloatText(out, value);
  return out;
}

std::string DoubleText(double value) {
  std::string out;
  engine::AppendDoubleText(out, value);
  return out;
}

// Both ways back must give the same bits: the C library and our own reader.
void ExpectFloatReadsBack(float value, const std::string& text) {
  // Bits are compared because == calls 0.0 and -0.0 equal and would let a lost sign through.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)), std::bit_cast<std::uint32_t>(value))
      << text;
  float read = 0;
  // A failed ASSERT leaves just this helper; the calling test carries on.
  ASSERT_TRUE(engine::FromJson(text, read)) << text;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << text;
}

void ExpectDoubleReadsBack(double value, const std::string& text) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)), std::bit_cast<std::uint64_t>(value))
      << text;
  double read = 0;
  ASSERT_TRUE(engine::FromJson(text, read)) << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << text;
}

TEST(FloatText, TrickyFloatsGetTheShortestTextThatReadsBack) {
  // A whole number ends in ".0" unless the exponent form is shorter: 100.0 stays, while 1e6
  // becomes 1e+06, with at least two exponent digits. 16777217 lies halfway between two floats and
  // rounds to the even one, 16777216, before the writer sees it.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {1.0f / 3.0f, "0.33333334"},
      {1e-7f, "1e-07"},
      {3.4e38f, "3.4e+38"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {-15.5f, "-15.5"},
      {-3.25f, "-3.25"},
      {0.5f, "0.5"},
      {1.0f, "1.0"},
      {100.0f, "100.0"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {16777216.0f, "16777216.0"},
      {16777218.0f, "16777218.0"},
      {16777217.0f, "16777216.0"},
      {123456789.0f, "123456792.0"},
      {1e6f, "1e+06"},
      {1e20f, "1e+20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatText(c.value), c.text);
    // Reads the table's own text, which proves the expected spelling too.
    ExpectFloatReadsBack(c.value, c.text);
  }
}

TEST(FloatText, TrickyDoublesGetTheShortestTextThatReadsBack) {
  // 9007199254740993 is 2^53 + 1, which no double holds, so the literal itself is already
  // 9007199254740992.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {100.0, "100.0"},
      {-15.5, "-15.5"},
      {1e21, "1e+21"},
      {9007199254740993.0, "9007199254740992.0"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleText(c.value), c.text);
    ExpectDoubleReadsBack(c.value, c.text);
  }
}

TEST(FloatText, NotANumberAndInfinityBecomeZero) {
  // JSON has no spelling for these. Negative infinity loses its sign as well, giving 0.0 and not
  // -0.0.
  for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(FloatText(value), "0.0");
    EXPECT_EQ(DoubleText(value), "0.0");
    std::string portable;
    engine::detail::AppendFloatTextPortable(portable, value);
    EXPECT_EQ(portable, "0.0");
  }
}

TEST(FloatText, RandomFloatBitPatternsReadBackAndMatchThePortablePath) {
  std::mt19937 random(20240601u);
  for (int i = 0; i < 200000; ++i) {
    const float value = FloatFromBits(static_cast<std::uint32_t>(random()));
    // NaN and infinity are written as 0.0 and could not give their bits back.
    if (!std::isfinite(value)) continue;
    const std::string text = FloatText(value);
    ExpectFloatReadsBack(value, text);
    std::string portable;
    engine::detail::AppendFloatTextPortable(portable, value);
    ASSERT_EQ(portable, text);
  }
}

TEST(FloatText, RandomDoubleBitPatternsReadBackAndMatchThePortablePath) {
  std::mt19937_64 random(20240602u);
  for (int i = 0; i < 50000; ++i) {
    const double value = DoubleFromBits(random());
    if (!std::isfinite(value)) continue;
    const std::string text = DoubleText(value);
    ExpectDoubleReadsBack(value, text);
    std::string portable;
    engine::detail::AppendDoubleTextPortable(portable, value);
    ASSERT_EQ(portable, text);
  }
}

// Random bits are mostly huge or tiny; game values are ordinary decimals.
TEST(FloatText, ShortDecimalsMatchThePortablePath) {
  for (int i = -20000; i <= 20000; ++i) {
    // Adds an exact part and a rounded one: i = 64 gives 1 + 0.064, about 1.064.
    const float value = static_cast<float>(i) / 64.0f + static_cast<float>(i) * 0.001f;
    const std::string text = FloatText(value);
    std::string portable;
    engine::detail::AppendFloatTextPortable(portable, value);
    ASSERT_EQ(portable, text);
  }
}

// Exact short decimals take a direct path; it must agree with the general
// one on every layout: halves and eighths, whole numbers with and without
// trailing zeros (where the exponent form can win), and tiny fractions near
// the edge where the exponent form becomes the shorter.
TEST(FloatText, ExactShortDecimalsMatchThePortablePath) {
  std::vector<float> values;
  // Steps of 7 vary the last digit and mix odd with even. Each product is exact in a float, even
  // 40000 * 1000: 40000 * 125 fits in 24 bits and the remaining factor of 8 just moves the
  // exponent.
  for (int i = -40000; i <= 40000; i += 7) {
    for (float scale : {1.0f, 0.5f, 0.25f, 0.125f, 0.0625f, 1.0f / 1024.0f, 1.0f / 65536.0f, 1000.0f}) {
      values.push_back(static_cast<float>(i) * scale);
    }
  }
  for (float whole = 1; whole < 3e7f; whole *= 10) {
    for (float lead : {1.0f, 2.0f, 12.0f, 125.0f, 1001.0f}) values.push_back(whole * lead);
  }
  // 8388607.5 is the largest float with a fraction; from 2^23 up, neighbours are at least 1 apart.
  for (float edge : {16777215.0f, 16777216.0f, 8388607.5f, 0.001953125f, 0.0009765625f, 0.00048828125f}) {
    values.push_back(edge);
    values.push_back(-edge);
  }
  for (const float value : values) {
    const std::string text = FloatText(value);
    std::string portable;
    engine::detail::AppendFloatTextPortable(portable, value);
    ASSERT_EQ(portable, text) << "value " << value;
    // Two paths that agree could still both be wrong, so the text is read back as well.
    ExpectFloatReadsBack(value, text);
  }
}

}  // namespace
