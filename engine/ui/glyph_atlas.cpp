/*
 * Packs glyph coverage into a white image whose alpha channel holds the shapes. Insert has Reserve
 * find a place on the current shelf, which may call Grow to double the height, and then writes the
 * pixels. The image itself belongs to the image library and is fetched again by id for each
 * change, which also raises its version.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <vector>

#include "engine/render/image_library.h"

namespace engine::ui {
namespace {
constexpr int kInitialHeight = 256;
constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering does not bleed
}  // namespace

GlyphAtlas::GlyphAtlas(std::string imageName) : name_(std::move(imageName)), height_(kInitialHeight) {
  ::engine::Image image;  // the picture, not the interface component
  image.width = kWidth;
  image.height = height_;
  image.rgba.assign(static_cast<size_t>(kWidth) * height_ * 4, 0);
  // Colour stays white everywhere, so filtering at a glyph's edge blends alpha alone and brings in
  // no dark fringe.
  for (size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
  imageId_ = ImageLibrary::Instance().Add(name_, std::move(image));
}

bool GlyphAtlas::Grow() {
  if (height_ >= kMaxHeight) return false;
  ::engine::Image* image = ImageLibrary::Instance().Get(imageId_);
  if (!image) return false;
  const int newHeight = height_ * 2;
  // Rows run bottom to top, so growing appends rows and keeps every place.
  const size_t oldBytes = image->rgba.size();
  image->rgba.resize(static_cast<size_t>(kWidth) * newHeight * 4, 0);
  for (size_t i = oldBytes; i < image->rgba.size(); i += 4)
    image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
  image->height = height_ = newHeight;
  ++image->version;
  return true;
}

bool GlyphAtlas::Reserve(int width, int height, glm::ivec2& at) {
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (w > kWidth) return false;
  // The shelf has no room left, so a new one starts above its tallest glyph.
  if (shelfX_ + w > kWidth) {
    shelfY_ += shelfHeight_;
    shelfX_ = shelfHeight_ = 0;
  }
  while (shelfY_ + h > height_)
    if (!Grow()) return false;
  // A 10 x 12 glyph takes a 12 x 14 cell; the first lands at (1, 1) and the next at x = 13.
  at = {shelfX_ + kPadding, shelfY_ + kPadding};
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

bool GlyphAtlas::Insert(const unsigned char* coverage, int width, int height, glm::ivec2& at) {
  if (width <= 0 || height <= 0 || !Reserve(width, height, at)) return false;
  ::engine::Image* image = ImageLibrary::Instance().Get(imageId_);
  if (!image) return false;
  for (int row = 0; row < height; ++row) {
    const int y = at.y + (height - 1 - row);  // bitmap rows run top to bottom
    for (int col = 0; col < width; ++col)
      image->rgba[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(at.x + col)) * 4 + 3] =
          coverage[row * width + col];
  }
  ++image->version;
  return true;
}

// Ask again after inserts: a glyph at y 128 has v 0.5 at height 256 but 0.25 once the atlas
// doubles.
glm::vec4 GlyphAtlas::UvOf(glm::ivec2 at, glm::ivec2 size) const {
  const float w = static_cast<float>(kWidth), h = static_cast<float>(height_);
  return {at.x / w, at.y / h, (at.x + size.x) / w, (at.y + size.y) / h};
}

}  // namespace engine::ui
