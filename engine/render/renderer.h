#pragma once
#include <memory>
#include <string>

#include "engine/core/host_system.h"
#include "engine/render/mesh_batches.h"
#include "engine/render/quad_list.h"
#include "engine/render/render_stats.h"

namespace engine {

class RenderSurface;
namespace gl {
class Backend;
}

// Draws the host's world and interface into a surface at the render phase of
// each frame: shadows, sky, opaque meshes, outlines, blended sprites,
// particles and trails (back to front), then the interface's draw list on top.
// With no surface attached (headless runs, tests) it does nothing.
class Renderer : public HostSystem {
 public:
  Renderer();
  ~Renderer() override;

  // Draws into `surface` from now on; null stops drawing. Detaching (or
  // attaching another) frees the GL resources in the old surface's context,
  // so detach before the surface is destroyed.
  void Attach(RenderSurface* surface);
  RenderSurface* Surface() const { return surface_; }

  void OnRender(Host& host) override;
  // Draws the host's current state now; false when nothing could be drawn.
  bool RenderFrame(Host& host);

  const RenderStats& Stats() const { return stats_; }
  // Why the renderer stopped drawing (its shaders failed to build); empty while fine.
  const std::string& Error() const { return error_; }

 private:
  bool EnsureBackend();
  void ReleaseBackend();
  void Gather(Host& host, const struct FrameView& view);

  RenderSurface* surface_ = nullptr;
  std::unique_ptr<gl::Backend> backend_;
  MeshBatches meshes_;  // kept between frames to reuse their memory
  QuadList world_, interface_;
  RenderStats stats_;
  std::string error_;
  bool warnedGlError_ = false;
};

// The host's renderer, added when missing (after the particle simulation, so
// particles move before they are drawn), attached to `surface`.
Renderer& AttachRenderer(Host& host, RenderSurface& surface);
// The current host's renderer; null when it has none.
Renderer* GetRenderer();

}  // namespace engine
