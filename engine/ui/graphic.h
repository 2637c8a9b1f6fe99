#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

class RectTransform;

// What an element needs to know about where it is drawn.
struct GraphicContext {
  Rect rect;                // the element's rect, as placed this frame
  float pixelsPerUnit = 1;  // screen pixels per unit of the element's own space
};

// Base of everything drawn on a canvas (images, text). Its colour is
// straight RGBA; controls tint it through SetTint without touching `color`,
// so a designer's colour survives pressed and disabled states.
class Graphic : public Component {
 public:
  glm::vec4 color{1};
  bool raycastTarget = true;

  template <class V>
  void Reflect(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
  }

  void SetTint(glm::vec4 tint) { tint_ = tint; }
  glm::vec4 Tint() const { return tint_; }
  glm::vec4 DrawColor() const { return color * tint_; }
  RectTransform* GetRectTransform() const;

  // Fills `out` (already cleared) in the element's own space.
  virtual void BuildMesh(const GraphicContext& context, UiMesh& out) = 0;

 private:
  glm::vec4 tint_{1};
};

}  // namespace engine::ui
