#pragma once
#include <glm/glm.hpp>

namespace engine::gl {

// The sun's depth map, sampled with hardware comparison (soft edges by PCF).
class ShadowMap {
 public:
  ~ShadowMap();
  // Makes the map (once) at `size`²; false when the driver refuses.
  bool Ensure(int size);
  unsigned Framebuffer() const { return framebuffer_; }
  unsigned Texture() const { return texture_; }
  int Size() const { return size_; }

 private:
  unsigned framebuffer_ = 0, texture_ = 0;
  int size_ = 0;
};

// Where the 3D scene goes when it is drawn smaller than the surface or
// post-processed: a colour texture and a depth buffer.
class SceneTarget {
 public:
  ~SceneTarget();
  bool Ensure(glm::ivec2 size);
  unsigned Framebuffer() const { return framebuffer_; }
  unsigned Texture() const { return texture_; }

 private:
  void Release();
  unsigned framebuffer_ = 0, texture_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace engine::gl
