/*
 * Draws emoji with the font renderer and packs them into one atlas image with a sprite for each. A
 * bake merges the new emoji with those remembered from earlier bakes, renders them all again, lays
 * them out in a grid and stores the result in the ImageLibrary. The remembered list is static, so
 * it is shared by all callers.
 */
#include "engine/render/emoji.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/platform/check.h"
#include "engine/platform/log.h"
#include "engine/render/emoji_font.h"
#include "engine/render/image_library.h"

namespace engine {
namespace {

constexpr int kPadding = 4;  // keeps neighbours out of each other's filtered edges
constexpr const char* kAtlasName = "emoji-atlas";

// x0 and y0 are the picture's corner inside the padding. The uv holds the minimum x and y, then
// the maximum, as fractions of the atlas, so the padding is left out.
Sprite PlaceIn(const Image& atlas, const EmojiPicture& picture, int x0, int y0) {
  Sprite s;
  s.name = EmojiSpriteName(picture.utf8);
  const glm::vec2 size(static_cast<float>(atlas.width), static_cast<float>(atlas.height));
  s.size = {static_cast<float>(picture.pixels.width), static_cast<float>(picture.pixels.height)};
  s.uv = {static_cast<float>(x0) / size.x, static_cast<float>(y0) / size.y,
          (static_cast<float>(x0) + s.size.x) / size.x, (static_cast<float>(y0) + s.size.y) / size.y};
  return s;
}

// Lays the pictures out in a grid and stores the atlas and one sprite per picture.
void StoreAtlas(const std::vector<EmojiPicture>& pictures) {
  int cellW = 1, cellH = 1;
  for (const EmojiPicture& p : pictures) {
    cellW = std::max(cellW, p.pixels.width + 2 * kPadding);
    cellH = std::max(cellH, p.pixels.height + 2 * kPadding);
  }
  // A near-square grid: 5 pictures give 3 columns and 2 rows. With 100×100 pictures the cells are
  // 108 wide and high, and picture 4 lands in column 1, row 1, at (112, 112).
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pictures.size())))));
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  Image atlas;
  atlas.width = columns * cellW;
  atlas.height = std::max(1, rows) * cellH;
  // Zero fill keeps the padding and unused cells transparent.
  atlas.rgba.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 4, 0);
  std::vector<Sprite> sprites;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Image& g = pictures[i].pixels;
    const int x0 = static_cast<int>(i) % columns * cellW + kPadding;
    const int y0 = static_cast<int>(i) / columns * cellH + kPadding;
    for (int y = 0; y < g.height; ++y)
      std::copy_n(
          &g.rgba[static_cast<size_t>(y * g.width) * 4], static_cast<size_t>(g.width) * 4,
          &atlas.rgba[(static_cast<size_t>(y0 + y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(x0)) * 4]);
    sprites.push_back(PlaceIn(atlas, pictures[i], x0, y0));
  }
  const int id = ImageLibrary::Instance().Add(kAtlasName, std::move(atlas));
  // The image id exists only once the atlas has been moved into the library, so the sprites,
  // measured before that, receive it here.
  for (Sprite& s : sprites) {
    s.image = id;
    ImageLibrary::Instance().AddSprite(std::move(s));
  }
}

// Every emoji baked so far, so a later call rebuilds the atlas with all of them.
std::vector<std::string>& BakedList() {
  static std::vector<std::string> baked;
  return baked;
}

}  // namespace

std::string EmojiSpriteName(const std::string& utf8) { return "emoji:" + utf8; }

int BakeEmojiSprites(const std::vector<std::string>& utf8List, const std::string& fontPath) {
  ENGINE_FAIL_RETURN_IF(!std::filesystem::exists(fontPath), "EMOJI", "",
                        "font not found: " + fontPath + " (install fonts-noto-color-emoji); no emoji pictures", 0);
  std::vector<std::string> wanted = BakedList();
  // Searching the growing list also drops repeats within utf8List.
  for (const std::string& e : utf8List)
    if (std::find(wanted.begin(), wanted.end(), e) == wanted.end()) wanted.push_back(e);
  std::vector<EmojiPicture> pictures;
  std::string error;
  // A failure returns before BakedList or the library is touched, so earlier emoji keep their
  // sprites.
  if (!RenderEmojiPictures(fontPath, wanted, pictures, error)) {
    Log::Error("EMOJI: " + error + "; no emoji pictures");
    return 0;
  }
  // Remembers only what was actually drawn, so an emoji the font lacks is not tried again unless a
  // caller asks for it.
  BakedList().clear();
  for (const EmojiPicture& p : pictures) BakedList().push_back(p.utf8);
  if (!pictures.empty()) StoreAtlas(pictures);
  int count = 0;
  // Counts entries of the request, so an emoji listed twice is drawn once but counted twice.
  for (const std::string& e : utf8List)
    if (ImageLibrary::Instance().FindSprite(EmojiSpriteName(e))) ++count;
  return count;
}

}  // namespace engine
