/*
 * Shrinks an RGBA8 picture by averaging four texels into one, channel by channel, into a buffer it
 * resizes itself; `source` must not point into that buffer, as resizing may move it.
 */
#include "engine/render/gl/mip_levels.h"

#include <algorithm>

namespace engine::gl {

void HalveRgba(const uint8_t* source, int width, int height, std::vector<uint8_t>& out, int& outWidth, int& outHeight) {
  outWidth = std::max(1, width / 2);
  outHeight = std::max(1, height / 2);
  out.resize(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
  const auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(
        source[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
               static_cast<size_t>(c)]);
  };
  for (int y = 0; y < outHeight; ++y) {
    // The clamp matters when a side is 1: both samples then read row 0.
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < outWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      uint8_t* texel = &out[(static_cast<size_t>(y) * static_cast<size_t>(outWidth) + static_cast<size_t>(x)) * 4];
      // Adding 2 rounds to the nearest value: a sum of 7 gives 9 / 4 = 2, not 1.
      for (int c = 0; c < 4; ++c)
        texel[c] = static_cast<uint8_t>((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
    }
  }
}

}  // namespace engine::gl
