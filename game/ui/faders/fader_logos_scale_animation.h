/*
 * Declares a fader that starts its items one by one, with separate durations for appearing and
 * hiding and one shared delay and easing.
 */
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "game/ui/faders/scene_fader_animation.h"

namespace game {

// Logos scaled up (or down) one after the other.
class FaderLogosScaleAnimation : public BaseSceneFaderAnimation {
 public:
  // Animated in list order; the immediate show and hide change that order.
  std::vector<engine::Handle<engine::SceneObject>> items;
  float itemAppearTime = 1;
  float itemHideTime = 1;
  // Seconds between two starts. Below the item time, neighbouring items overlap.
  float itemAnimationDelay = 0.1f;
  engine::Ease itemAnimationEase = engine::Ease::InOutCubic;

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;

  template <class V>
  void Reflect(V& v) {
    v("items", items);
    v("itemAppearTime", itemAppearTime);
    v("itemHideTime", itemHideTime);
    v("itemAnimationDelay", itemAnimationDelay);
    v("itemAnimationEase", itemAnimationEase);
  }

 private:
  engine::Routine ScaleAll(float target, float time, std::function<void()> callback);
  void SetAll(float scale);
  engine::RoutineRef running_;
};

}  // namespace game
