/*
 * Covers the screen with a grid of image parts and fades them a few per frame. BuildGrid runs once
 * at creation and fills the part list; Reveal then walks it in the order that Ordered returns. The
 * two subclasses differ only in that order, one random and one spreading from a point. Show and
 * Hide share a single routine, which the immediate variants stop before they set the alpha.
 */
#include "game/ui/faders/fader_square_grid_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/extensions.h"
#include "game/ui/faders/fade_helpers.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FaderRandomSquareAnimation);
ENGINE_REGISTER_COMPONENT(FaderWaveSquareAnimation);

namespace {
// Nearest integer, halves to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void FaderSquareGridAnimation::OnCreate() { BuildGrid(); }

void FaderSquareGridAnimation::BuildGrid() {
  parts_.clear();
  const glm::vec2 screen = engine::Host::Current().GetInput().ScreenSize();
  // Guards the divisions below against a zero or negative cell size.
  const float coef = partCountCoef > 0 ? partCountCoef : 1;
  // A screen of 1080 by 1920 with a coefficient of 100 gives 11 columns and 19 rows. A half goes
  // to the even side, so 2.5 becomes 2.
  const int columns = RoundEven(screen.x / coef);
  const int rows = RoundEven(screen.y / coef);
  // At least 1, because Reveal takes a remainder by this value. With 19 rows and a coefficient of
  // 0.1, 1.9 rounds to 2 parts per frame.
  partsPerIteration_ = std::max(1, RoundEven(partsPerIterationCoef * rows));
  engine::SceneObject* rowTemplate = verticalPartTemplate.Get();
  engine::SceneObject* parent = partParrent.Get();
  const size_t templates = horizontalPartTemplates.size();
  if (!rowTemplate || !parent || templates == 0) {
    engine::Log::Error("FADER: the square grid needs a row template, a parent and part templates", Name());
    // The part list stays empty, and Reveal then only fades the text and runs its callback.
    return;
  }
  for (int r = 0; r < rows; ++r) {
    engine::SceneObject* row = engine::Instantiate(*rowTemplate, &parent->GetTransform());
    if (!row) return;
    row->SetActive(true);
    // A checkerboard: even rows start with the second template.
    size_t next = r % 2 == 0 ? 1 % templates : 0;
    // With two templates, row 0 goes 1, 0, 1, 0 and row 1 goes 0, 1, 0, 1. The step sits in the
    // loop header, so an empty template leaves a gap without shifting the pattern.
    for (int c = 0; c < columns; ++c, next = (next + 1) % templates) {
      engine::ui::Image* templ = horizontalPartTemplates[next].Get();
      if (!templ) continue;
      auto* part = engine::Instantiate(*templ, &row->GetTransform());
      if (!part) continue;
      part->Object().SetActive(true);
      // Parts are stored row by row, left column first.
      parts_.emplace_back(part);
    }
  }
}

void FaderSquareGridAnimation::Show(std::function<void()> callback) {
  StopRoutine(running_);
  running_ = StartRoutine(Reveal(1, std::move(callback)));
}

void FaderSquareGridAnimation::Hide(std::function<void()> callback) {
  StopRoutine(running_);
  running_ = StartRoutine(Reveal(0, std::move(callback)));
}

engine::Routine FaderSquareGridAnimation::Reveal(float alpha, std::function<void()> callback) {
  // Taken once per run, so each show and each hide gets a fresh random order or starting point.
  const auto order = Ordered();
  if (auto* text = loadingText.Get()) engine::ui::DoFade(*text, alpha, 0.3f);
  for (size_t i = 0; i < order.size(); ++i) {
    if (engine::ui::Image* part = order[i].Get()) engine::ui::DoFade(*part, alpha, 0.1f);
    // The test also holds for i = 0, so the first frame starts one part alone. With 3 per frame
    // the groups are 0, then 1 to 3, then 4 to 6.
    if (i % static_cast<size_t>(partsPerIteration_) == 0) co_await engine::NextFrame();
  }
  // Runs when the last fades have been started, without waiting for their 0.1 s or for the text's
  // 0.3 s.
  Call(callback);
}

void FaderSquareGridAnimation::SetAll(float alpha) {
  // Stopped first, or the routine would start more fades over the alpha set here.
  StopRoutine(running_);
  if (auto* text = loadingText.Get()) {
    engine::KillTweensOf(text);
    fade::SetAlpha(*text, alpha);
  }
  for (const auto& p : parts_) {
    if (engine::ui::Image* part = p.Get()) {
      // Fades already started live on without the routine and have to be killed one by one.
      engine::KillTweensOf(part);
      fade::SetAlpha(*part, alpha);
    }
  }
}

void FaderSquareGridAnimation::ShowImmediately() {
  Object().SetActive(true);
  SetAll(1);
}

void FaderSquareGridAnimation::HideImmediately() { SetAll(0); }

std::vector<engine::Handle<engine::ui::Image>> FaderRandomSquareAnimation::Ordered() {
  // The shuffle works on a copy, so the stored grid order stays as it was built.
  auto order = Parts();
  Extensions::Shuffle(order);
  return order;
}

// A wave from a random point of the screen, nearest parts first.
std::vector<engine::Handle<engine::ui::Image>> FaderWaveSquareAnimation::Ordered() {
  const glm::vec2 screen = engine::Host::Current().GetInput().ScreenSize();
  engine::Random& random = engine::GameRandom();
  // The lower limit of 1 keeps the range from collapsing or turning negative on a screen without
  // size.
  const glm::vec2 start(random.Range(0, std::max(1, static_cast<int>(screen.x))),
                        random.Range(0, std::max(1, static_cast<int>(screen.y))));
  std::vector<std::pair<float, engine::Handle<engine::ui::Image>>> keyed;
  for (const auto& p : Parts()) {
    engine::ui::Image* part = p.Get();
    // Parts that no longer exist are left out, so the result can be shorter than the grid.
    if (!part) continue;
    const glm::vec3 at = part->GetTransform().Position();
    // From a start at (0, 0), a part at (30, 40) gets key 50 and one at (60, 80) gets 100, so the
    // first fades earlier.
    keyed.emplace_back(glm::distance(glm::vec2(at), start), p);
  }
  // Compares distances only; parts equally far away keep their grid order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<engine::Handle<engine::ui::Image>> order;
  for (auto& [d, p] : keyed) order.push_back(p);
  return order;
}

}  // namespace game
