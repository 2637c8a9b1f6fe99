#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes an RGBA8 picture as a PNG file. `bottomUp`: the rows come bottom
// first (as GL reads them). False with one line in `error` when the size and
// the data disagree or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool bottomUp,
              std::string& error);

}  // namespace engine
