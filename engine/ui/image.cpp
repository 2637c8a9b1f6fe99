/*
 * Turns an image component's settings into mesh geometry. Frame resolves the sprite name to uv,
 * pixel size, border and image id, and BuildMesh hands these to the simple, sliced or filled
 * builder after an optional aspect fit. With no sprite, the default frame and image id 0 are used.
 */
#include "engine/ui/image.h"

#include "engine/core/warn_once.h"
#include "engine/render/image_library.h"
#include "engine/scene/component_types.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Image);

const Sprite* Image::FindSprite() const {
  if (sprite.empty()) return nullptr;
  const Sprite* found = ImageLibrary::Instance().FindSprite(sprite);
  if (!found) {
    WarnOnce("ui:sprite:" + sprite, "UI: no sprite named '" + sprite + "'; the image draws plain white",
             Object().Name());
  }
  return found;
}

SpriteFrame Image::Frame(int* imageId) const {
  SpriteFrame frame;
  int id = 0;
  if (const Sprite* s = FindSprite()) {
    frame.uv = s->uv;
    frame.size = s->size;
    frame.border = s->border;
    id = s->image;
  }
  if (imageId) *imageId = id;
  return frame;
}

void Image::BuildMesh(const GraphicContext& context, UiMesh& out) {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const SpriteFrame frame = Frame(&out.image);
  Rect r = context.rect;
  // Sliced images stretch to the whole rect, so the aspect is not kept for them; an unknown size
  // of 0 leaves the rect as it is.
  if (preserveAspect && type != ImageType::Sliced) r = FitAspect(r, frame.size, rt->pivot);
  switch (type) {
    case ImageType::Sliced:
      // Without a border there is nothing to slice, so one quad does.
      if (frame.border != glm::vec4(0)) {
        AppendSliced(out, r, frame, fillCenter);
        return;
      }
      AppendSimple(out, r, frame.uv);
      return;
    case ImageType::Filled: AppendFilled(out, r, frame.uv, {fillMethod, fillOrigin, fillAmount, fillClockwise}); return;
    default: AppendSimple(out, r, frame.uv); return;
  }
}

float Image::PreferredSize(Axis axis) const {
  const SpriteFrame frame = Frame();
  return sprite.empty() ? 0.0f : frame.size[static_cast<int>(axis)];
}

}  // namespace engine::ui
