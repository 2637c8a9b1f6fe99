/*
 * Runs a pop effect as three overlapping tweens each time the component is enabled: a rise in
 * world space, a growth in local scale and a late fade of the sprite. It also holds the one-time
 * baking of the game's pictures, which is independent of the effect.
 */
#include "game/visuals/float_and_fade.h"

#include "engine/render/builtin_sprites.h"
#include "engine/render/emoji.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_types.h"
#include "engine/tween/tween.h"
#include "game/visuals/tier_badges.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FloatAndFade);

void FloatAndFade::OnEnable() {
  engine::Transform& t = GetTransform();
  // The tweens capture handles, so their getters and setters do nothing harmful once the object is
  // destroyed.
  engine::Handle<engine::SceneObject> self(&Object());
  const glm::vec3 from = t.Position();
  const glm::vec3 scale = t.LocalScale();
  engine::Tween::To([self] { return self ? self->GetTransform().Position() : glm::vec3(0); },
                    [self](glm::vec3 p) {
                      if (self) self->GetTransform().SetPosition(p);
                    },
                    from + glm::vec3(0, rise, 0), time)
      .SetEase(engine::Ease::OutQuad)
      .SetTarget(t);
  // The full scale was read above, before this shrink to a fifth, and serves as the end value of
  // the growth.
  t.SetLocalScale(scale * 0.2f);
  // With the defaults, growth takes 0.3 s with an overshoot of 1.3 * 1.3 = 1.69.
  engine::Tween::To([self] { return self ? self->GetTransform().LocalScale() : glm::vec3(0); },
                    [self](glm::vec3 s) {
                      if (self) self->GetTransform().SetLocalScale(s);
                    },
                    scale, time * 0.3f)
      .SetEase(engine::Ease::OutBack, popScale * 1.3f)
      .SetTarget(t);
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    engine::Handle<engine::SpriteRenderer> s(sprite);
    // The fade waits for half the time and lasts the other half, so with time 1 it runs from 0.5 s
    // to 1 s and ends with the rise.
    engine::Tween::To([s] { return s ? s->color.a : 0.0f; },
                      [s](float a) {
                        if (s) s->color.a = a;
                      },
                      0.0f, time * 0.5f)
        .SetDelay(time * 0.5f)
        .SetTarget(sprite);
  }
}

void BakeGamePictures() {
  // The flag lasts for the whole process, so later calls return without baking again.
  static bool baked = false;
  if (baked) return;
  baked = true;
  engine::BakeBuiltinSprites();
  BakeTierBadges();
  // Client moods, the order button's two looks, the dishes of the three restaurants and the sign of a
  // building site.
  engine::BakeEmojiSprites({"😋", "😍", "😄", "😠", "👆", "🤖", "🍔", "🍟", "🥤", "🍣", "🍜", "🍲", "🍕", "🍝", "🍰", "🚧"});
}

}  // namespace game
