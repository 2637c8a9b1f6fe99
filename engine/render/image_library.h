#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// CPU-side pictures: RGBA8 images and named sprites (a rectangle of an image).
// Kept for the whole process, since content pictures do not change between
// hosts. The renderer uploads an image when its version changes.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, rows bottom to top
  uint32_t version = 1;       // bump after changing pixels
};

struct Sprite {
  std::string name;
  int image = 0;
  glm::vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1
  glm::vec2 size{0};         // pixel size of the rectangle
  glm::vec4 border{0};       // nine-slice border in pixels (left, bottom, right, top); 0: plain
};

class ImageLibrary {
 public:
  static ImageLibrary& Instance();

  // Id 0 is a 1×1 white image, always present.
  int Add(const std::string& name, Image image);
  int FindImage(const std::string& name) const;
  Image* Get(int id);
  const Image* Get(int id) const;
  int ImageCount() const { return static_cast<int>(images_.size()); }

  void AddSprite(Sprite sprite);
  // Null when there is no sprite of that name.
  const Sprite* FindSprite(const std::string& name) const;
  const std::unordered_map<std::string, Sprite>& Sprites() const { return sprites_; }

 private:
  ImageLibrary();
  std::vector<Image> images_;
  std::unordered_map<std::string, int> imageIds_;
  std::unordered_map<std::string, Sprite> sprites_;
};

}  // namespace engine
