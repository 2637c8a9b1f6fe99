/*
 * Registers the sprite component and works out its quad's size from the picture's pixel size.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/image_library.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

glm::vec2 SpriteRenderer::LocalSize() const {
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  const Sprite* s = sprite.empty() ? nullptr : ImageLibrary::Instance().FindSprite(sprite);
  if (!s || s->size.x <= 0 || s->size.y <= 0) return glm::vec2(1);  // a unit square stands in
  // 200 by 50 pixels at 100 per unit give 2 by 0.5.
  return s->size / ppu;
}

}  // namespace engine
