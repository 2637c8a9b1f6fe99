#pragma once

namespace engine {

struct FrameView;
class QuadList;

// Implemented by a host system that draws helper geometry into the world
// (a developer's view of what is otherwise invisible). The renderer asks it
// after the blended things of the frame are gathered; it draws on top of the
// opaque scene, depth-tested.
class WorldOverlaySource {
 public:
  virtual ~WorldOverlaySource() = default;
  virtual void AppendOverlay(const FrameView& view, QuadList& out) = 0;
};

}  // namespace engine
