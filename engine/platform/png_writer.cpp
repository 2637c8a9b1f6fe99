/*
 * Checks that the pixel data fits the stated size, turns the rows over if they come bottom first,
 * and has stb write the PNG.
 */
#include "engine/platform/png_writer.h"

// Natively libstb exports the implementation; the web build has no libstb.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_WRITE_IMPLEMENTATION
#endif
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool bottomUp,
              std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "cannot write " + path + ": empty picture (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  // Multiplied as size_t, since a large picture passes the range of int: 40000x20000 needs
  // 3,200,000,000 bytes.
  if (rgba.size() != stride * static_cast<size_t>(height)) {
    error = "cannot write " + path + ": " + std::to_string(rgba.size()) + " bytes do not make a " +
            std::to_string(width) + "x" + std::to_string(height) + " RGBA picture";
    return false;
  }
  std::vector<uint8_t> topDown;
  const uint8_t* pixels = rgba.data();
  if (bottomUp) {
    // The flip goes into a copy because the caller's pixels are const. With a height of 3, output
    // rows 0, 1, 2 come from input rows 2, 1, 0.
    topDown.resize(rgba.size());
    for (int y = 0; y < height; ++y)
      std::copy_n(&rgba[static_cast<size_t>(height - 1 - y) * stride], stride,
                  &topDown[static_cast<size_t>(y) * stride]);
    pixels = topDown.data();
  }
  // Cleared so that an error left by an earlier call is not reported as the cause.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels, static_cast<int>(stride))) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::string why = errno ? std::strerror(errno) : "write failed";
    // A missing folder replaces the system's text; a path with no folder part skips the test.
    if (!parent.empty() && !std::filesystem::is_directory(parent)) why = "no folder " + parent.string();
    error = "cannot write " + path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace engine
