/*
 * Scales a list of objects to 1 or 0 with a staggered start, using one routine for both
 * directions. Show and Hide stop the earlier routine before they start theirs. The immediate
 * variants set the scale at once and also reshuffle the list, which decides the order of the next
 * run.
 */
#include "game/ui/faders/fader_logos_scale_animation.h"

#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/extensions.h"
#include "game/ui/faders/fade_helpers.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FaderLogosScaleAnimation);

void FaderLogosScaleAnimation::Show(std::function<void()> callback) {
  StopRoutine(running_);
  running_ = StartRoutine(ScaleAll(1, itemAppearTime, std::move(callback)));
}

void FaderLogosScaleAnimation::Hide(std::function<void()> callback) {
  StopRoutine(running_);
  running_ = StartRoutine(ScaleAll(0, itemHideTime, std::move(callback)));
}

engine::Routine FaderLogosScaleAnimation::ScaleAll(float target, float time, std::function<void()> callback) {
  const auto order = items;  // the list may be reshuffled while this runs
  for (const auto& item : order) {
    // The delay comes before every entry, empty ones included. Five items at 0.1 s and a time of 1
    // s bring the callback after about 1.5 s.
    co_await engine::WaitSeconds(itemAnimationDelay);
    if (engine::SceneObject* o = item.Get()) {
      engine::KillTweensOf(o->GetTransform());
      engine::DoScale(o->GetTransform(), target, time).SetEase(itemAnimationEase);
    }
  }
  // Covers the item started last, so all scaling time has passed before the callback.
  co_await engine::WaitSeconds(time);
  Call(callback);
}

void FaderLogosScaleAnimation::SetAll(float scale) {
  // Shuffles the member itself. All items get the same scale here, so the new order shows only in
  // the next animation.
  Extensions::Shuffle(items);
  for (const auto& item : items) {
    if (engine::SceneObject* o = item.Get()) {
      engine::KillTweensOf(o->GetTransform());
      o->GetTransform().SetLocalScale(glm::vec3(scale));
    }
  }
}

void FaderLogosScaleAnimation::ShowImmediately() {
  Object().SetActive(true);
  SetAll(1);
}

void FaderLogosScaleAnimation::HideImmediately() { SetAll(0); }

}  // namespace game
