#pragma once
#include <cstdint>
#include <vector>

namespace engine::gl {

// The next smaller level of an RGBA8 picture: half the size (at least 1),
// each texel the average of the 2×2 texels it covers (edge texels repeat for
// an odd size). Done on the CPU because the software driver's own mipmap
// generation compiles a shader on first use, a tenth of a second at start-up.
void HalveRgba(const uint8_t* source, int width, int height, std::vector<uint8_t>& out, int& outWidth, int& outHeight);

}  // namespace engine::gl
