/*
 * Turns images from ImageLibrary into mipmapped GL textures and hands out their names, one per
 * image id. Texture uploads on first use and again when the image's version changes, keeping the
 * same name. A cache hit binds nothing, while an upload changes the active unit's binding, so
 * callers must bind the result themselves.
 */
#include "engine/render/gl/texture_cache.h"

#include <GLES3/gl3.h>

#include "engine/render/gl/mip_levels.h"
#include "engine/render/image_library.h"

namespace engine::gl {
namespace {

// Every level below the first, down to 1×1, for minified drawing.
void UploadSmallerLevels(const Image& image) {
  std::vector<uint8_t> level, next;
  const uint8_t* pixels = image.rgba.data();
  int width = image.width, height = image.height;
  for (int index = 1; width > 1 || height > 1; ++index) {
    // Sizes go in by value and come back by reference, so the old size is still used for reading.
    // A 5×2 image yields 2×1, then 1×1.
    HalveRgba(pixels, width, height, next, width, height);
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
    // The swap keeps the source apart from the buffer written next, and `pixels` must then follow
    // it.
    level.swap(next);
    pixels = level.data();
  }
}

}  // namespace

TextureCache::~TextureCache() {
  for (const Entry& e : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
}

unsigned TextureCache::Texture(int imageId) {
  const Image* image = ImageLibrary::Instance().Get(imageId);
  if (!image || image->width <= 0 || image->height <= 0 ||
      image->rgba.size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) {
    // A missing or incomplete image is replaced by image 0 and shares its entry; image 0 itself is
    // used unchecked, so it must exist.
    imageId = 0;
    image = ImageLibrary::Instance().Get(0);
  }
  if (static_cast<size_t>(imageId) >= entries_.size()) entries_.resize(static_cast<size_t>(imageId) + 1);
  Entry& e = entries_[static_cast<size_t>(imageId)];
  if (e.texture && e.version == image->version) return e.texture;
  if (!e.texture) glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Image rows run bottom to top, which is GL's order: no flip.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image->rgba.data());
  UploadSmallerLevels(*image);
  // This filter needs the full chain of levels; with one missing the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.version = image->version;
  ++uploads_;
  return e.texture;
}

}  // namespace engine::gl
