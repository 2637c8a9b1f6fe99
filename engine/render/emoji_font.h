#pragma once
#include <string>
#include <vector>

#include "engine/render/image_library.h"

namespace engine {

struct EmojiPicture {
  std::string utf8;
  Image pixels;  // straight RGBA, rows bottom to top
};

// Draws each emoji of the list from a colour bitmap font. Emoji the font has
// no picture for are left out with a warning; false (and `error`) when the
// font itself cannot be used.
bool RenderEmojiPictures(const std::string& fontPath, const std::vector<std::string>& utf8List,
                         std::vector<EmojiPicture>& out, std::string& error);

}  // namespace engine
