#pragma once

namespace engine {

// What the last frame drew, for benchmarks and the developer panel.
struct RenderStats {
  int drawCalls = 0;
  int instances = 0;      // mesh copies drawn (shadow pass included)
  int meshesVisible = 0;  // mesh renderers inside the view
  int meshesCulled = 0;
  int textureUploads = 0;
  bool shadows = false;
};

}  // namespace engine
