#pragma once
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/faders/scene_fader_animation.h"

namespace game {

// Two panels sliding vertically: the upper one comes down to cover, the lower
// one slides away to uncover.
class FaderUpToDownAnimation : public BaseSceneFaderAnimation {
 public:
  engine::Handle<engine::ui::RectTransform> upImage;
  engine::Handle<engine::ui::RectTransform> downImage;
  float animationTime = 0.8f;

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;

  template <class V>
  void Reflect(V& v) {
    v("upImage", upImage);
    v("downImage", downImage);
    v("animationTime", animationTime);
  }

 protected:
  void OnCreate() override;

 private:
  engine::Routine Cover(std::function<void()> callback);
  engine::Routine Uncover(std::function<void()> callback);
  void Park(engine::ui::RectTransform* rect, float y);
  float upStartY_ = 0, downStartY_ = 0;
  engine::RoutineRef running_;
};

}  // namespace game
