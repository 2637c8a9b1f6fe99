// The dishes of the default content, in the game as the program starts it
// (interface on, the save store on a real folder): the simulation frame with
// many dishes lying on the floor (each with its label) while one merge is in
// progress, and the once-a-second save of the dish list.
// Goals: the 500-dish frame at most 0.17 ms (1 % of a 60 fps frame), 5,000
// dishes at most 12 × that; a save of 500 dishes, spread over the 60 frames of
// its second, is at most 1 % of a 60 fps frame (167 µs).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "bench/support/frame_samples.h"
#include "bench/support/game_boot.h"
#include "engine/core/host.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "game/core/pool_manager.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/target_sctipt.h"

namespace {

using game::BaseResource;
using game::ResourceTier;
using game::ResourceType;

constexpr float kFrame = 1.0f / 60;
constexpr float kSpacing = 1.3f;

class DishField {
 public:
  DishField() : host_(game_.Host()) {
    game_.StepPastLevelLoad();
    engine::SceneObject* floor = host_.CreateObject("Field");
    floor->SetLayer(9);
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
    controller_ = game::ResourceController::Instance();
  }

  engine::Host& Host() { return host_; }
  game::ResourceController& Controller() { return *controller_; }

  // n dishes of mixed kinds in a square field away from the merge.
  void LayField(int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
      const auto type = static_cast<ResourceType>(i % 3);
      const auto tier = static_cast<ResourceTier>(1 + (i / 3) % 4);
      Lay(type, tier, {-20 - (i / side) * kSpacing, 0.2f, -40 + (i % side) * kSpacing});
    }
    for (int i = 0; i < 300; ++i) host_.Step(kFrame);  // let them settle and fall asleep
    fieldSize_ = controller_->resourcesOnFirstStage.size();
  }

  // Three first-tier burgers beside the grid, the first one held.
  void StartMerge() {
    hub_ = Lay(ResourceType::Burger, ResourceTier::First, {4.6f, 0.2f, -2});
    Lay(ResourceType::Burger, ResourceTier::First, {3.3f, 0.2f, 0.6f});
    Lay(ResourceType::Burger, ResourceTier::First, {5.9f, 0.2f, 3.2f});
    game::TargetSctipt::Instance()->GetTransform().SetPosition({4.6f, 1, -2});
  }
  int AwakeBodies() {
    int awake = 0;
    for (engine::Rigidbody* body : host_.FindObjectsOfType<engine::Rigidbody>()) awake += body->IsSleeping() ? 0 : 1;
    return awake;
  }
  // One frame of holding (only the check when `step` is false); false once
  // the merge has finished. Out of line, so a profiler can count just these
  // frames (callgrind --toggle-collect='*HoldStep*').
  [[gnu::noinline]] bool HoldStep(bool step = true) {
    BaseResource* hub = hub_.Get();
    if (!hub || !hub->IsInScene()) return false;
    if (!step) return true;
    if (hub->CanBeInteracted()) hub->Interact();
    host_.Step(kFrame);
    return true;
  }
  // The merged dish goes, the field stays.
  void ClearMergeResult() {
    const auto& stage = controller_->resourcesOnFirstStage;
    const std::vector<engine::Handle<BaseResource>> extra(stage.begin() + static_cast<long>(fieldSize_), stage.end());
    for (const auto& h : extra) {
      if (BaseResource* d = h.Get()) d->RemoveFromScene();
    }
  }

 private:
  BaseResource* Lay(ResourceType type, ResourceTier tier, glm::vec3 at) {
    BaseResource* templ = game::ResourceTemplatesHolderController::Instance()->GetConcreteResoure(tier, type);
    BaseResource* dish = game::PoolManager::Instance()->ReuseObject(*templ, at, glm::quat(1, 0, 0, 0));
    dish->LoadResourceOnStart();
    controller_->AddResourceOnConcreteStageGrid(*dish, dish->TierRestaraunt(), false);
    return dish;
  }

  bench::BootedGame game_;
  engine::Host& host_;
  game::ResourceController* controller_ = nullptr;
  engine::Handle<BaseResource> hub_;
  size_t fieldSize_ = 0;
};

// One frame of holding the merge, timed; false (and nothing timed) once the
// merge has finished and must be set up again.
bool TimedHoldStep(DishField& field, bench::FrameSamples& samples) {
  if (!field.HoldStep(false)) return false;
  samples.Time([&] { field.HoldStep(true); });
  return true;
}

void RestartMerge(DishField& field) {
  field.ClearMergeResult();
  field.StartMerge();
}

void SetFrameCounters(benchmark::State& state, const bench::FrameSamples& samples) {
  state.counters["frame_us"] = samples.MedianMicroseconds();
  state.counters["share_of_60fps_frame"] = samples.MedianMicroseconds() / bench::kFrameBudgetMicroseconds;
}

void BM_FrameWithLyingDishesAndOneMerge(benchmark::State& state) {
  engine::LogCapture quiet;
  DishField field;
  field.LayField(static_cast<int>(state.range(0)));
  field.StartMerge();
  bench::FrameSamples samples;
  for (auto _ : state) {
    if (!TimedHoldStep(field, samples)) {
      state.PauseTiming();
      RestartMerge(field);
      state.ResumeTiming();
    }
  }
  SetFrameCounters(state, samples);
  state.counters["dishes"] = static_cast<double>(field.Controller().RegisteredCount());
  state.counters["awake"] = static_cast<double>(field.AwakeBodies());
  state.counters["touching_pairs"] = static_cast<double>(engine::Physics().ContactCount());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithLyingDishesAndOneMerge)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The median frame of a field of this many dishes, over this many held frames.
double MedianFrameWith(int dishes, int frames) {
  DishField field;
  field.LayField(dishes);
  field.StartMerge();
  bench::FrameSamples samples;
  while (static_cast<int>(samples.Count()) < frames)
    if (!TimedHoldStep(field, samples)) RestartMerge(field);
  return samples.MedianMicroseconds();
}

// How the frame grows from 500 to 5,000 dishes, both measured in this run.
// In each round the small field is measured before and after the large one,
// so a change of the machine's load in between shows less in the ratio; of
// three rounds the middle one (by growth) gives the figures, so one round
// caught by a swing of the load does not decide them.
// Goal: growth at most 12 (linear would be 10).
void BM_FrameGrowth500To5000Dishes(benchmark::State& state) {
  engine::LogCapture quiet;
  struct Round {
    double small, large, growth;
  };
  std::vector<Round> rounds;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      const double before = MedianFrameWith(500, 600);
      const double large = MedianFrameWith(5000, 300);
      const double small = (before + MedianFrameWith(500, 600)) / 2;
      rounds.push_back({small, large, small > 0 ? large / small : 0});
    }
  }
  std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.growth < b.growth; });
  const Round& middle = rounds[rounds.size() / 2];
  state.counters["frame500_us"] = middle.small;
  state.counters["frame5000_us"] = middle.large;
  state.counters["growth"] = middle.growth;
  state.counters["growth_lowest"] = rounds.front().growth;
  state.counters["growth_highest"] = rounds.back().growth;
  state.counters["share_of_60fps_frame_500"] = middle.small / bench::kFrameBudgetMicroseconds;
}
BENCHMARK(BM_FrameGrowth500To5000Dishes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each save writes a changed list: one dish moves a little between saves, as
// a played game's dishes do; an unchanged list may cost a store nothing.
void BM_SaveOf500Dishes(benchmark::State& state) {
  engine::LogCapture quiet;
  DishField field;
  field.LayField(500);
  engine::Transform& moved = field.Controller().resourcesOnFirstStage.front().Get()->GetTransform();
  const glm::vec3 home = moved.Position();
  bench::FrameSamples samples;
  int64_t i = 0;
  for (auto _ : state) {
    moved.SetPosition(home + glm::vec3(0.001f * static_cast<float>(++i % 100), 0, 0));
    samples.Time([&] { field.Controller().Save(); });
  }
  // The save runs once a second: its cost per 60 fps frame is a sixtieth.
  const double perFrame = samples.MeanMicroseconds() / 60;
  state.counters["save_us"] = samples.MeanMicroseconds();
  state.counters["per_frame_us"] = perFrame;
  state.counters["share_of_60fps_frame"] = perFrame / bench::kFrameBudgetMicroseconds;
}
BENCHMARK(BM_SaveOf500Dishes)->Unit(benchmark::kMicrosecond);

}  // namespace
