#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/render_surface.h"

namespace engine {

// A GL ES 3 context with no display at all (EGL on Mesa's surfaceless
// platform) drawing into a framebuffer object of a given size.
class OffscreenSurface : public RenderSurface {
 public:
  OffscreenSurface();
  ~OffscreenSurface() override;
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;

  // False with one line in `error` when no context can be made (no EGL, no
  // GL ES 3 driver, a size out of range).
  bool Create(int width, int height, std::string& error);
  // Changes the buffer size, keeping the context (and everything uploaded).
  bool Resize(int width, int height, std::string& error);

  bool MakeCurrent() override;
  unsigned Framebuffer() const override;
  glm::ivec2 FramebufferSize() const override;

  // The finished frame as RGBA8, rows bottom to top (GL order).
  bool ReadPixels(std::vector<uint8_t>& rgba) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
