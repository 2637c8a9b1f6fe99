/*
 * Fades a picture and a text group, with a callback at the end of the picture's fade. Show and
 * Hide first kill the tweens on the widgets they are about to change, so a reversal halfway leaves
 * one fade in charge. The immediate variants kill the same tweens and write the final alpha
 * directly.
 */
#include "game/ui/faders/fader_black_screen_animation.h"

#include <cmath>

#include "engine/core/host.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/faders/fade_helpers.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FaderBlackScreenAnimation);

std::string FaderBlackScreenAnimation::LoadingText() const {
  const double t = engine::Host::Current().GetClock().Time() * dotsSpeed;
  // At time 6.5 and speed 1, fmod gives 2.5 and floor 2, so the text ends in two dots.
  const int dots = static_cast<int>(std::floor(std::fmod(t, 4.0)));
  // A negative dotsSpeed makes the remainder negative; without the clamp the cast to size_t would
  // ask for a huge string.
  return loadingTextStr + std::string(static_cast<size_t>(dots < 0 ? 0 : dots), '.');
}

void FaderBlackScreenAnimation::Show(std::function<void()> callback) {
  if (auto* group = loadingTextCanvas.Get()) {
    engine::KillTweensOf(group);
    // The text is fully visible from the start of a show; only the picture fades in.
    fade::SetAlpha(*group, 1);
  }
  engine::ui::Image* image = fadeImage.Get();
  // With no picture there is no fade to wait for, so the callback runs at once and the caller
  // isn't left waiting.
  if (!image) return Call(callback);
  engine::KillTweensOf(image);
  engine::Handle<FaderBlackScreenAnimation> self(this);
  engine::ui::DoFade(*image, 1, fadeTime)
      .SetEase(fadeEase)
      .OnUpdate([self] {
        // The handle is tested on each update because the fader may be destroyed during the fade.
        if (self && self->loadingText) self->loadingText->text = self->LoadingText();
      })
      .OnComplete([callback] { Call(callback); });
}

void FaderBlackScreenAnimation::Hide(std::function<void()> callback) {
  if (auto* group = loadingTextCanvas.Get()) {
    engine::KillTweensOf(group);
    engine::ui::DoFade(*group, 0, fadeTime).SetEase(fadeEase);
  }
  engine::ui::Image* image = fadeImage.Get();
  if (!image) return Call(callback);
  engine::KillTweensOf(image);
  engine::ui::DoFade(*image, 0, fadeTime).SetEase(fadeEase).OnComplete([callback] { Call(callback); });
}

void FaderBlackScreenAnimation::ShowImmediately() {
  Object().SetActive(true);
  if (auto* image = fadeImage.Get()) {
    engine::KillTweensOf(image);
    fade::SetAlpha(*image, 1);
  }
  if (auto* group = loadingTextCanvas.Get()) {
    engine::KillTweensOf(group);
    fade::SetAlpha(*group, 1);
  }
  if (auto* text = loadingText.Get()) text->text = LoadingText();
}

void FaderBlackScreenAnimation::HideImmediately() {
  if (auto* image = fadeImage.Get()) {
    engine::KillTweensOf(image);
    fade::SetAlpha(*image, 0);
  }
  if (auto* group = loadingTextCanvas.Get()) {
    engine::KillTweensOf(group);
    fade::SetAlpha(*group, 0);
  }
}

}  // namespace game
