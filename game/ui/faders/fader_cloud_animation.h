/*
 * Declares a fader whose clouds remember where the layout put them. One routine at a time moves
 * them, and its reference is kept so that a later call can stop it.
 */
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui/faders/scene_fader_animation.h"

namespace game {

// Clouds drifting in from both sides over a background picture.
class FaderCloudAnimation : public BaseSceneFaderAnimation {
 public:
  // x is the shortest and y the longest travel time in seconds. Keep y at or above x, since the
  // callback waits exactly y.
  glm::vec2 minMaxMoveTime{0.6f, 1.0f};
  std::vector<engine::Handle<engine::ui::Image>> leftParts;
  std::vector<engine::Handle<engine::ui::Image>> rightParts;
  engine::Handle<engine::ui::Image> bgImage;
  engine::Handle<engine::ui::CanvasGroup> loadingText;

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;

  template <class V>
  void Reflect(V& v) {
    v("minMaxMoveTime", minMaxMoveTime);
    v("leftParts", leftParts);
    v("rightParts", rightParts);
    v("bgImage", bgImage);
    v("loadingText", loadingText);
  }

 protected:
  void OnCreate() override;

 private:
  struct Cloud {
    engine::Handle<engine::ui::Image> image;
    // Anchored x in the shown state; stays 0 when the image has no rect.
    float startX = 0;
  };
  // alpha 1 brings the clouds to startX, and 0 brings them to x = 0.
  engine::Routine Move(float alpha, std::function<void()> callback);
  void Place(float alpha);
  std::vector<Cloud> clouds_;
  engine::RoutineRef running_;
};

}  // namespace game
