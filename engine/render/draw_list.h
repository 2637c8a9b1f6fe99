#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// What the screen interface hands to the renderer each frame: textured,
// coloured triangles in screen pixels (origin bottom-left, y up), in drawing
// order (first drawn first). The interface does all layout, fills, text shaping
// and alpha; the renderer only draws.
struct UiVertex {
  glm::vec2 position;  // screen pixels
  glm::vec2 uv;        // into the batch's image; (0,0) bottom-left
  glm::vec4 color;     // straight (not premultiplied) RGBA, alpha already multiplied down the tree
};

struct UiDrawBatch {
  int image = 0;  // ImageLibrary id; 0 is the built-in 1×1 white image
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  // Scissor rectangle in screen pixels (x, y, width, height); width < 0: none.
  glm::vec4 clip{0, 0, -1, -1};
};

struct UiDrawList {
  std::vector<UiDrawBatch> batches;
  void Clear() { batches.clear(); }
};

}  // namespace engine

namespace engine {

// Implemented by the screen interface's host system; the renderer asks it for
// the frame's list after the 3D scene is drawn.
class UiDrawSource {
 public:
  virtual ~UiDrawSource() = default;
  virtual const UiDrawList& BuildDrawList() = 0;
};

}  // namespace engine
