#pragma once
#include <glm/glm.hpp>

namespace engine {

// Somewhere a GL ES 3 frame can be drawn: a window or an off-screen buffer.
class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  // Makes the surface's GL context current on this thread; false when lost.
  virtual bool MakeCurrent() = 0;
  // The framebuffer the frame goes into (0: the window's own) and its size in pixels.
  virtual unsigned Framebuffer() const = 0;
  virtual glm::ivec2 FramebufferSize() const = 0;
};

}  // namespace engine
