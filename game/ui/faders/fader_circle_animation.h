/*
 * Declares a fader driven by a list of pictures, each with its own sizes, durations and easing.
 * The items run in parallel, so their order in the list sets no delay between them.
 */
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "game/ui/faders/scene_fader_animation.h"

namespace game {

// Pictures scaled and faded together, as one sequence.
class FaderCircleAnimation : public BaseSceneFaderAnimation {
 public:
  // Settings of one picture. Scale and fade have separate durations and may end at different
  // moments.
  struct AnimationData {
    engine::Handle<engine::ui::Image> image;
    float showScaleSize = 1, hideScaleSize = 0;
    float showScaleDuration = 0.5f, hideScaleDuration = 0.5f;
    float showFadeDuration = 0.5f, hideFadeDuration = 0.5f;
    // When true, the picture flashes during a show: alpha goes up to 1 and back within
    // showFadeDuration.
    bool showFadeOut = false;
    // OutBack runs a little past the target scale before it settles.
    engine::Ease scaleEase = engine::Ease::OutBack;
    engine::Ease fadeEase = engine::Ease::OutQuad;

    template <class V>
    void Reflect(V& v) {
      v("image", image);
      v("showScaleSize", showScaleSize);
      v("hideScaleSize", hideScaleSize);
      v("showScaleDuration", showScaleDuration);
      v("hideScaleDuration", hideScaleDuration);
      v("showFadeDuration", showFadeDuration);
      v("hideFadeDuration", hideFadeDuration);
      v("showFadeOut", showFadeOut);
      v("scaleEase", scaleEase);
      v("fadeEase", fadeEase);
    }
  };

  std::vector<AnimationData> animationItems;
  engine::Handle<engine::ui::Image> logo;

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;

  template <class V>
  void Reflect(V& v) {
    v("animationItems", animationItems);
    v("logo", logo);
  }

 private:
  void SetAll(float scale, float alpha);
  // Kept as a member so that the next call can kill a run that is still going.
  engine::Sequence sequence_;
};

}  // namespace game
