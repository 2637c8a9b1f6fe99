#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/layout_source.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

// A picture on a canvas: a named sprite of the image library (empty: plain
// white, for coloured panels), drawn whole, nine-sliced by the sprite's border,
// or filled partly (bars, radial timers).
class Image : public Graphic, public ILayoutElement {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool fillCenter = true;  // sliced: draw the middle
  bool preserveAspect = false;

  template <class V>
  void Reflect(V& v) {
    v("sprite", sprite);
    Graphic::Reflect(v);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
    v("fillCenter", fillCenter);
    v("preserveAspect", preserveAspect);
  }

  // The sprite's frame (whole white image when there is no sprite). A name
  // that names nothing is reported once and draws white.
  SpriteFrame Frame(int* imageId = nullptr) const;
  void BuildMesh(const GraphicContext& context, UiMesh& out) override;

  // Preferred size is the sprite's pixel size.
  float PreferredSize(Axis axis) const override;

 private:
  const Sprite* FindSprite() const;
};

}  // namespace engine::ui
