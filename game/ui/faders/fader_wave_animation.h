/*
 * Declares a fader made of filled image bands, with its settings exposed through Reflect and the
 * created bands kept privately. Show and Hide are animated and take a callback, while the
 * immediate variants jump to the end state.
 */
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui/faders/scene_fader_animation.h"

namespace game {

// Horizontal bands filling from alternating sides.
class FaderWaveAnimation : public BaseSceneFaderAnimation {
 public:
  std::vector<engine::Handle<engine::ui::Image>> waveTemplates;
  // Bands are created under this object; without it OnCreate builds none.
  engine::Handle<engine::SceneObject> waveParrent;
  float animationTime = 0.6f;
  // Read once in OnCreate, so later changes do not add or remove bands.
  float waveCount = 6;
  engine::Handle<engine::ui::CanvasGroup> loadingText;

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;
  const std::vector<engine::Handle<engine::ui::Image>>& Bands() const { return bands_; }

  template <class V>
  void Reflect(V& v) {
    v("waveTemplates", waveTemplates);
    v("waveParrent", waveParrent);
    v("animationTime", animationTime);
    v("waveCount", waveCount);
    v("loadingText", loadingText);
  }

 protected:
  void OnCreate() override;

 private:
  // An amount of 1 covers the screen and 0 uncovers it.
  engine::Routine Fill(float amount, std::function<void()> callback);
  void SetAll(float amount);
  std::vector<engine::Handle<engine::ui::Image>> bands_;
  engine::RoutineRef running_;
};

}  // namespace game
