/*
 * Slides two panels by starting a position tween and waiting the same time in a routine. The y
 * positions recorded at creation are where the panels rest while the screen is covered. Cover and
 * Uncover each end by placing the panels for the opposite move, then wait a frame and run the
 * callback. The immediate variants stop the routine and set the positions directly.
 */
#include "game/ui/faders/fader_up_to_down_animation.h"

#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/faders/fade_helpers.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FaderUpToDownAnimation);

void FaderUpToDownAnimation::OnCreate() {
  if (auto* up = upImage.Get()) upStartY_ = up->anchoredPosition.y;
  if (auto* down = downImage.Get()) downStartY_ = down->anchoredPosition.y;
}

// Tweens are killed before the write, because a running one would overwrite y on its next step.
// Null is accepted, so callers can pass Get() directly.
void FaderUpToDownAnimation::Park(engine::ui::RectTransform* rect, float y) {
  if (!rect) return;
  engine::KillTweensOf(rect);
  rect->anchoredPosition.y = y;
}

void FaderUpToDownAnimation::Show(std::function<void()> callback) {
  // Stopping the earlier routine keeps it from reaching its Call, so a replaced animation does not
  // run its callback.
  StopRoutine(running_);
  running_ = StartRoutine(Cover(std::move(callback)));
}

void FaderUpToDownAnimation::Hide(std::function<void()> callback) {
  StopRoutine(running_);
  running_ = StartRoutine(Uncover(std::move(callback)));
}

engine::Routine FaderUpToDownAnimation::Cover(std::function<void()> callback) {
  // With the default 0.8 the slide takes 0.4 s.
  const float half = animationTime * 0.5f;
  if (auto* up = upImage.Get()) engine::ui::DoAnchorPosY(*up, upStartY_, half);
  co_await engine::WaitSeconds(half);
  Park(downImage.Get(), downStartY_);
  // The handle is read again because the panel may have been destroyed during the wait.
  if (auto* up = upImage.Get()) up->Object().SetActive(false);
  co_await engine::NextFrame();
  Call(callback);
}

engine::Routine FaderUpToDownAnimation::Uncover(std::function<void()> callback) {
  const float half = animationTime * 0.5f;
  if (auto* down = downImage.Get()) engine::ui::DoAnchorPosY(*down, 0, half);
  co_await engine::WaitSeconds(half);
  if (auto* up = upImage.Get()) {
    // The panel is moved to 0 while still inactive, so it does not appear at its old place first.
    Park(up, 0);
    up->Object().SetActive(true);
  }
  co_await engine::NextFrame();
  Call(callback);
}

void FaderUpToDownAnimation::ShowImmediately() {
  Object().SetActive(true);
  StopRoutine(running_);
  Park(upImage.Get(), upStartY_);
  Park(downImage.Get(), downStartY_);
  if (auto* up = upImage.Get()) up->Object().SetActive(false);
}

void FaderUpToDownAnimation::HideImmediately() {
  StopRoutine(running_);
  Park(upImage.Get(), upStartY_);
  Park(downImage.Get(), downStartY_);
  if (auto* down = downImage.Get()) down->Object().SetActive(false);
}

}  // namespace game
