/*
 * Covers the screen by growing the fill of several image bands from 0 to 1, and uncovers it by
 * bringing them back to 0. The bands are built once at creation by cycling through the templates,
 * and later calls only change their fill. Show and Hide share one routine that starts the tweens,
 * waits for them and runs the callback, while the immediate variants stop that routine and write
 * the values directly.
 */
#include "game/ui/faders/fader_wave_animation.h"

#include <cmath>

#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/faders/fade_helpers.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FaderWaveAnimation);

void FaderWaveAnimation::OnCreate() {
  engine::SceneObject* parent = waveParrent.Get();
  // Fractions round up, so 5.2 gives 6 bands; zero or a negative value gives none.
  const int count = waveCount > 0 ? static_cast<int>(std::ceil(waveCount)) : 0;
  if (!parent || waveTemplates.empty()) return;
  for (int i = 0; i < count; ++i) {
    const size_t index = static_cast<size_t>(i) % waveTemplates.size();
    engine::ui::Image* templ = waveTemplates[index].Get();
    // An empty template slot is skipped, so bands_ can end up shorter than count.
    if (!templ) continue;
    engine::ui::Image* band = engine::Instantiate(*templ, &parent->GetTransform());
    if (!band) continue;
    band->Object().SetActive(true);
    band->type = engine::ui::ImageType::Filled;
    band->fillMethod = engine::ui::FillMethod::Horizontal;
    // The side follows the template index: with two templates, bands 0 to 3 get origins 1, 0, 1,
    // 0.
    band->fillOrigin = index % 2 == 0 ? 1 : 0;  // even templates fill from the right
    bands_.emplace_back(band);
  }
}

void FaderWaveAnimation::Show(std::function<void()> callback) {
  StopRoutine(running_);
  running_ = StartRoutine(Fill(1, std::move(callback)));
}

void FaderWaveAnimation::Hide(std::function<void()> callback) {
  StopRoutine(running_);
  running_ = StartRoutine(Fill(0, std::move(callback)));
}

engine::Routine FaderWaveAnimation::Fill(float amount, std::function<void()> callback) {
  for (const auto& b : bands_)
    if (engine::ui::Image* band = b.Get())
      engine::ui::DoFillAmount(*band, amount, animationTime).SetEase(engine::Ease::Linear);
  if (auto* text = loadingText.Get()) engine::ui::DoFade(*text, amount, animationTime);
  // The wait does not depend on the bands, so the callback still runs when none were built.
  co_await engine::WaitSeconds(animationTime);
  Call(callback);
}

void FaderWaveAnimation::SetAll(float amount) {
  StopRoutine(running_);
  for (const auto& b : bands_) {
    if (engine::ui::Image* band = b.Get()) {
      // A tween left running would overwrite the value set on the next line.
      engine::KillTweensOf(band);
      band->fillAmount = amount;
    }
  }
  if (auto* text = loadingText.Get()) {
    engine::KillTweensOf(text);
    fade::SetAlpha(*text, amount);
  }
}

void FaderWaveAnimation::ShowImmediately() {
  Object().SetActive(true);
  SetAll(1);
}

void FaderWaveAnimation::HideImmediately() { SetAll(0); }

}  // namespace game
