#pragma once
#include <cstdint>
#include <vector>

namespace engine::gl {

// GL copies of ImageLibrary images, uploaded when first drawn and again when
// an image's version changes. Lives with one GL context.
class TextureCache {
 public:
  ~TextureCache();
  // The texture for an image id; the white image for an unknown id.
  unsigned Texture(int imageId);
  int UploadsThisFrame() const { return uploads_; }
  void BeginFrame() { uploads_ = 0; }

 private:
  struct Entry {
    unsigned texture = 0;
    uint32_t version = 0;
  };
  std::vector<Entry> entries_;
  int uploads_ = 0;
};

}  // namespace engine::gl
