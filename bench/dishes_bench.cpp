// The dishes of the default content: the simulation frame with many dishes
// lying on the floor (each with its label) while one merge is in progress, and
// the once-a-second save of the dish list.
// Goals: 5,000 dishes cost at most 120 × 50; a save of 500 dishes, spread over
// the 60 frames of its second, is at most 1 % of a 60 fps frame (167 µs).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/host.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/file_settings_store.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"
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
  explicit DishField(std::unique_ptr<engine::SettingsStore> store = nullptr)
      : host_(store ? std::move(store) : nullptr) {
    host_.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
    host_.Scenes().LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json");
    host_.Scenes().LoadScene(0);
    for (int i = 0; i < 180; ++i) host_.Step(kFrame);  // past the level load and the fader
    engine::SceneObject* floor = host_.CreateObject("Field");
    floor->SetLayer(9);
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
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
  // One frame of holding; false once the merge has finished.
  bool HoldStep() {
    BaseResource* hub = hub_.Get();
    if (!hub || !hub->IsInScene()) return false;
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

  engine::Host host_;
  game::ResourceController* controller_ = nullptr;
  engine::Handle<BaseResource> hub_;
  size_t fieldSize_ = 0;
};

void BM_FrameWithLyingDishesAndOneMerge(benchmark::State& state) {
  engine::LogCapture quiet;
  DishField field;
  field.LayField(static_cast<int>(state.range(0)));
  field.StartMerge();
  for (auto _ : state) {
    if (!field.HoldStep()) {
      state.PauseTiming();
      field.ClearMergeResult();
      field.StartMerge();
      state.ResumeTiming();
    }
  }
  state.counters["dishes"] = static_cast<double>(field.Controller().RegisteredCount());
  state.counters["awake"] = static_cast<double>(field.AwakeBodies());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithLyingDishesAndOneMerge)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_SaveOf500Dishes(benchmark::State& state) {
  engine::LogCapture quiet;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mergerow-dishes-bench";
  std::filesystem::remove_all(dir);
  DishField field(std::make_unique<engine::FileSettingsStore>(dir));
  field.LayField(500);
  for (auto _ : state) field.Controller().Save();
  state.counters["per_frame_us"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOf500Dishes)->Unit(benchmark::kMicrosecond);

}  // namespace
