#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine::ui {

// One image of the image library that collects glyph bitmaps, packed in
// shelves from the bottom up. It starts small and doubles its height when
// full, so glyph places stay valid (their uv is computed from the current
// size each time it is asked).
class GlyphAtlas {
 public:
  static constexpr int kWidth = 512;
  static constexpr int kMaxHeight = 4096;

  explicit GlyphAtlas(std::string imageName);

  // Copies a coverage bitmap (rows top to bottom) into the atlas and returns
  // the lower-left pixel of its place; false when the atlas cannot hold it.
  bool Insert(const unsigned char* coverage, int width, int height, glm::ivec2& at);
  // The uv rect (u0, v0, u1, v1) of a pixel rectangle.
  glm::vec4 UvOf(glm::ivec2 at, glm::ivec2 size) const;
  int ImageId() const { return imageId_; }
  int Height() const { return height_; }

 private:
  bool Reserve(int width, int height, glm::ivec2& at);
  bool Grow();

  std::string name_;
  int imageId_ = 0;
  int height_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine::ui
