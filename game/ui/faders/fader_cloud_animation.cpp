/*
 * Slides clouds between their layout positions (shown) and x = 0 (hidden) while a background and a
 * text fade. OnCreate must record the positions before the first move, as nothing else keeps them.
 * Show and Hide run the Move routine, and the immediate variants use Place.
 */
#include "game/ui/faders/fader_cloud_animation.h"

#include "engine/platform/random.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/faders/fade_helpers.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FaderCloudAnimation);

void FaderCloudAnimation::OnCreate() {
  for (const auto* side : {&leftParts, &rightParts}) {
    for (const auto& image : *side) {
      engine::ui::Image* i = image.Get();
      engine::ui::RectTransform* rect = i ? i->GetRectTransform() : nullptr;
      // Read once, because after a hide the rect holds 0 and the layout value could not be
      // recovered from it.
      clouds_.push_back({image, rect ? rect->anchoredPosition.x : 0});
    }
  }
}

void FaderCloudAnimation::Show(std::function<void()> callback) {
  // A stopped routine doesn't reach its Call, so the callback of an interrupted move isn't run.
  StopRoutine(running_);
  running_ = StartRoutine(Move(1, std::move(callback)));
}

void FaderCloudAnimation::Hide(std::function<void()> callback) {
  StopRoutine(running_);
  running_ = StartRoutine(Move(0, std::move(callback)));
}

engine::Routine FaderCloudAnimation::Move(float alpha, std::function<void()> callback) {
  // The upper limit serves as fade time and as the wait below. With 0.6 to 1.0, a cloud that draws
  // 0.7 s rests for 0.3 s before the callback.
  const float longest = minMaxMoveTime.y;
  if (auto* bg = bgImage.Get()) engine::ui::DoFade(*bg, alpha, longest);
  if (auto* text = loadingText.Get()) engine::ui::DoFade(*text, alpha, longest);
  for (const Cloud& c : clouds_) {
    engine::ui::Image* image = c.image.Get();
    engine::ui::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
    if (!rect) continue;
    const float time = engine::GameRandom().Range(minMaxMoveTime.x, minMaxMoveTime.y);
    // Only x is tweened, so each cloud keeps its height.
    engine::ui::DoAnchorPosX(*rect, alpha > 0 ? c.startX : 0.0f, time);
  }
  co_await engine::WaitSeconds(longest);
  Call(callback);
}

void FaderCloudAnimation::Place(float alpha) {
  StopRoutine(running_);
  if (auto* bg = bgImage.Get()) fade::SetAlpha(*bg, alpha);
  if (auto* text = loadingText.Get()) fade::SetAlpha(*text, alpha);
  for (const Cloud& c : clouds_) {
    engine::ui::Image* image = c.image.Get();
    if (engine::ui::RectTransform* rect = image ? image->GetRectTransform() : nullptr) {
      // The cloud tweens run apart from the routine, so stopping it doesn't stop them; one left
      // over would move the cloud away again.
      engine::KillTweensOf(rect);
      rect->anchoredPosition.x = alpha > 0 ? c.startX : 0.0f;
    }
  }
}

void FaderCloudAnimation::ShowImmediately() {
  Object().SetActive(true);
  Place(1);
}

void FaderCloudAnimation::HideImmediately() { Place(0); }

}  // namespace game
