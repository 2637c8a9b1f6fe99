/*
 * Plays the scale and fade tweens of all listed pictures inside one sequence, whose completion
 * runs the callback. Show and Hide both replace sequence_, so at most one of them drives the
 * pictures. The immediate variants kill it and set scale and alpha through SetAll.
 */
#include "game/ui/faders/fader_circle_animation.h"

#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/faders/fade_helpers.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FaderCircleAnimation);

void FaderCircleAnimation::Show(std::function<void()> callback) {
  // Killed before it is replaced, or the old tweens would go on writing the same scales and
  // alphas.
  sequence_.Kill();
  sequence_ = engine::Sequence::Create();
  sequence_.SetTarget(this);
  for (const AnimationData& item : animationItems) {
    engine::ui::Image* image = item.image.Get();
    if (!image) continue;
    // Joined tweens run side by side, so the longest one sets the length of the whole.
    sequence_.Join(
        engine::DoScale(image->GetTransform(), item.showScaleSize, item.showScaleDuration).SetEase(item.scaleEase));
    // Two yoyo loops of half the duration: with 0.5 s, alpha climbs to 1 in 0.25 s and is back at
    // its starting value after another 0.25 s.
    if (item.showFadeOut) {
      sequence_.Join(engine::ui::DoFade(*image, 1, item.showFadeDuration * 0.5f)
                         .SetEase(item.fadeEase)
                         .SetLoops(2, engine::LoopType::Yoyo));
    } else {
      sequence_.Join(engine::ui::DoFade(*image, 1, item.showFadeDuration).SetEase(item.fadeEase));
    }
  }
  sequence_.OnComplete([callback] { Call(callback); });
}

void FaderCircleAnimation::Hide(std::function<void()> callback) {
  sequence_.Kill();
  sequence_ = engine::Sequence::Create();
  sequence_.SetTarget(this);
  for (const AnimationData& item : animationItems) {
    engine::ui::Image* image = item.image.Get();
    if (!image) continue;
    // Hiding starts from the full show scale, even if a show was cut short halfway.
    image->GetTransform().SetLocalScale(glm::vec3(item.showScaleSize));
    sequence_.Join(
        engine::DoScale(image->GetTransform(), item.hideScaleSize, item.hideScaleDuration).SetEase(item.scaleEase));
    sequence_.Join(engine::ui::DoFade(*image, 0, item.hideFadeDuration).SetEase(item.fadeEase));
  }
  engine::Handle<FaderCircleAnimation> self(this);
  sequence_.OnComplete([self, callback] {
    Call(callback);
    // Clears what is left when hideScaleSize isn't 0. The handle is tested after the callback,
    // since the callback may have destroyed the fader.
    if (self) self->SetAll(0, 0);
  });
}

void FaderCircleAnimation::SetAll(float scale, float alpha) {
  for (const AnimationData& item : animationItems) {
    if (engine::ui::Image* image = item.image.Get()) {
      // A negative scale stands for each item's own showScaleSize, so SetAll(-1, 1) restores
      // pictures of different sizes in one pass.
      image->GetTransform().SetLocalScale(glm::vec3(scale < 0 ? item.showScaleSize : scale));
      fade::SetAlpha(*image, alpha);
    }
  }
}

void FaderCircleAnimation::ShowImmediately() {
  sequence_.Kill();
  Object().SetActive(true);
  SetAll(-1, 1);
  // Comes after SetAll, so a logo that is also listed in animationItems still ends at 0.
  if (engine::ui::Image* l = logo.Get()) l->GetTransform().SetLocalScale(glm::vec3(0));
}

void FaderCircleAnimation::HideImmediately() {
  sequence_.Kill();
  Object().SetActive(false);
  SetAll(0, 0);
}

}  // namespace game
