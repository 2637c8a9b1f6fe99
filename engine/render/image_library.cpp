/*
 * Stores images in a list whose index is the id, with name maps for images and sprites, and
 * removes nothing, so an id stays good.
 */
#include "engine/render/image_library.h"

namespace engine {

ImageLibrary& ImageLibrary::Instance() {
  static ImageLibrary library;
  return library;
}

ImageLibrary::ImageLibrary() {
  Image white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  images_.push_back(std::move(white));
  imageIds_["white"] = 0;
}

int ImageLibrary::Add(const std::string& name, Image image) {
  auto it = imageIds_.find(name);
  if (it != imageIds_.end()) {
    // The version moves on from the stored image's, whatever the new one carried, so 3 becomes 4
    // and the change is noticed.
    image.version = images_[it->second].version + 1;
    images_[it->second] = std::move(image);
    return it->second;
  }
  images_.push_back(std::move(image));
  const int id = static_cast<int>(images_.size()) - 1;
  imageIds_[name] = id;
  return id;
}

int ImageLibrary::FindImage(const std::string& name) const {
  auto it = imageIds_.find(name);
  return it == imageIds_.end() ? -1 : it->second;
}

// The pointer lasts only until Add appends a new name, since the vector may then move its images.
Image* ImageLibrary::Get(int id) { return id >= 0 && id < ImageCount() ? &images_[id] : nullptr; }
const Image* ImageLibrary::Get(int id) const { return id >= 0 && id < ImageCount() ? &images_[id] : nullptr; }

void ImageLibrary::AddSprite(Sprite sprite) { sprites_[sprite.name] = std::move(sprite); }

const Sprite* ImageLibrary::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine
