/*
 * Checks the step that halves an RGBA picture for the next mip level: first its averaging and
 * rounding, then the output size for odd and one-texel-wide pictures.
 */
#include "engine/render/gl/mip_levels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::gl::HalveRgba;

TEST(MipLevels, EachTexelAveragesTheTexelsItCoversWithRounding) {
  // 2×2 → 1×1: the four values 0, 1, 2, 4 average to 1.75, rounded to 2.
  const std::vector<uint8_t> square = {0, 0, 0, 0, 1, 10, 255, 255, 2, 20, 255, 255, 4, 40, 255, 255};
  std::vector<uint8_t> out;
  int w = 0, h = 0;
  HalveRgba(square.data(), 2, 2, out, w, h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
  // Green averages to 70 / 4 = 17.5 and rounds up to 18; blue and alpha average to 765 / 4 =
  // 191.25 and round down to 191.
  EXPECT_EQ(out, (std::vector<uint8_t>{2, 18, 191, 191}));
}

TEST(MipLevels, OddAndThinPicturesShrinkToAtLeastOneTexel) {
  struct Case {
    // Sides halve rounding down, so 5 becomes 2, but 1 stays 1.
    int width, height, outWidth, outHeight;
  } cases[] = {{3, 1, 1, 1}, {1, 5, 1, 2}, {5, 3, 2, 1}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> pixels(static_cast<size_t>(c.width * c.height * 4), 200);
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    HalveRgba(pixels.data(), c.width, c.height, out, w, h);
    EXPECT_EQ(w, c.outWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.outHeight) << c.width << "x" << c.height;
    EXPECT_EQ(out, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 200)) << "a flat picture stays flat";
  }
}

}  // namespace
