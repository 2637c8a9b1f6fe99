#include "game/resources/resource_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/host.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "game/player/player_position.h"
#include "game/progression/game_c.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/resources_world_ui.h"
#include "game/resources/stage_grid.h"
#include "game/save/save_load_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ResourceController);

namespace {

bool SameKind(const BaseResource& a, ResourceTier tier, ResourceType type) {
  return a.GetResourceTier() == tier && a.GetResourceType() == type;
}

bool Erase(ResourceController::List& list, const BaseResource& resource) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &resource; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

StageGrid* GridOfStage(StageTier stage) {
  const PlayerPosition* position = PlayerPosition::Registration();
  return position ? position->GridOfStage(stage) : nullptr;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A saved placement that is no number at all never reaches the physics world;
// the dish is put on a free cell afterwards anyway.
glm::vec3 UsablePosition(const ResourceSaveEntity& entry) {
  const glm::vec3 p = entry.Position();
  return Finite(p) ? p : glm::vec3(0);
}

glm::quat UsableRotation(const ResourceSaveEntity& entry) {
  const glm::quat r = entry.Rotation();
  const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  if (!std::isfinite(length) || length < 1e-6f) return glm::quat(1, 0, 0, 0);
  return glm::quat(r.w / length, r.x / length, r.y / length, r.z / length);
}

}  // namespace

const ResourceController::List* ResourceController::StageList(StageTier tier) const {
  switch (tier) {
    case StageTier::FastFoodRestaurant: return &resourcesOnFirstStage;
    case StageTier::AsianRestaurant: return &resourcesOnSecondStage;
    case StageTier::ItalianRestaurant: return &resourcesOnThirdStage;
    default: return nullptr;
  }
}

ResourceController::List* ResourceController::MutableStageList(StageTier tier) {
  return const_cast<List*>(StageList(tier));
}

size_t ResourceController::RegisteredCount() const {
  return resourcesOnFirstStage.size() + resourcesOnSecondStage.size() + resourcesOnThirdStage.size();
}

// ---- registration ----

void ResourceController::AddResourceOnConcreteStageGrid(BaseResource& resource, StageTier tier, bool isBack) {
  Erase(resourcesOnTheirWay, resource);
  if (List* list = MutableStageList(tier)) {
    list->emplace_back(&resource);
    BindLabel(resource, isBack);
  }
  OnResourceAdded.Raise(&resource);
}

void ResourceController::BindLabel(BaseResource& resource, bool isBack) {
  const ResourcesWorldUi* labelTemplate = resourcesWorldUiObl.Get();
  if (!labelTemplate) return;  // a scene without labels still plays
  engine::SceneObject* copy =
      engine::Instantiate(labelTemplate->Object(), resource.GetTransform().Position(), glm::quat(1, 0, 0, 0));
  if (!copy) return;
  copy->SetActive(true);  // templates wait inactive
  if (auto* label = copy->GetComponent<ResourcesWorldUi>()) label->SetBindedResource(resource, isBack);
}

void ResourceController::RemoveResource(BaseResource& resource) {
  Erase(resourcesOnTheirWay, resource);
  for (List* list : {&resourcesOnFirstStage, &resourcesOnSecondStage, &resourcesOnThirdStage}) {
    if (Erase(*list, resource)) break;
  }
  OnResourceRemoved.Raise();
}

void ResourceController::AddResourceOnItsWay(BaseResource& resource) {
  Erase(resourcesOnTheirWay, resource);
  resourcesOnTheirWay.emplace_back(&resource);
}

// ---- queries ----

int ResourceController::DishesOnStage(StageTier stage) const {
  const List* list = StageList(stage);
  if (!list) return 0;
  int count = static_cast<int>(list->size());
  for (const auto& h : resourcesOnTheirWay) {
    if (const BaseResource* d = h.Get(); d && d->IsInScene() && d->TierRestaraunt() == stage) ++count;
  }
  return count;
}

bool ResourceController::IsMaxOfResourcesOnConcreteStage() const {
  const PlayerPosition* position = PlayerPosition::Instance();
  if (!position || !StageList(position->GetLocalTier())) return false;
  if (DishesOnStage(position->GetLocalTier()) > maxResourcesOnScene) return false;
  // No free cell is no room, whatever the count allows.
  StageGrid* grid = position->GetStageGrid();
  return !grid || HasCellFor(position->GetLocalTier(), grid->GetGrid());
}

// The cells taken, and the dishes of the stage that have left theirs but will
// want one back: a held dish when it is let go, a dish flying into a hub when
// its hub goes before it arrives.
bool ResourceController::HasCellFor(StageTier stage, const GridClass& grid) const {
  int wanted = grid.CellCount() - grid.FreeCellCount();
  const auto wantsOneBack = [stage](const BaseResource* d) {
    return d && d->IsInScene() && d->TierRestaraunt() == stage && d->Cell() < 0 &&
           (d->GetIteract() || d->isMerging || d->IsPulled());
  };
  for (const auto& h : *StageList(stage)) wanted += wantsOneBack(h.Get()) ? 1 : 0;
  for (const auto& h : resourcesOnTheirWay) wanted += wantsOneBack(h.Get()) ? 1 : 0;
  return wanted < grid.CellCount();
}

std::unique_ptr<std::vector<BaseResource*>> ResourceController::GetResourcesFromConcreteStageByTierAndType(
    ResourceTier tier, ResourceType type, StageTier stage) const {
  const List* list = StageList(stage);
  if (!list || list->empty()) return nullptr;
  auto found = std::make_unique<std::vector<BaseResource*>>();
  for (const auto& h : *list) {
    if (BaseResource* d = h.Get(); d && SameKind(*d, tier, type)) found->push_back(d);
  }
  return found;
}

BaseResource* ResourceController::GetRandomResourceOnStage(StageTier tier) const {
  const List* list = StageList(tier);
  if (!list) return nullptr;
  for (const auto& h : *list) {
    BaseResource* d = h.Get();
    if (!d) continue;
    const ResourceTier t = d->GetResourceTier();
    const ResourceType ty = d->GetResourceType();
    BaseResource* first = nullptr;
    int count = 0;
    for (const auto& other : *list) {
      if (BaseResource* o = other.Get(); o && SameKind(*o, t, ty)) {
        if (!first) first = o;
        ++count;
      }
    }
    if (count < 2) continue;
    if (tier == StageTier::FastFoodRestaurant && first->GetResourceTier() == ResourceTier::Fifth) continue;
    return d;
  }
  return nullptr;
}

bool ResourceController::CheckResourceOnStage(const BaseResource& resource, StageTier tier) const {
  return GetFirstResourceOnStage(resource, tier) != nullptr;
}

BaseResource* ResourceController::GetFirstResourceOnStage(const BaseResource& resource, StageTier tier) const {
  const List* list = StageList(tier);
  if (!list) return nullptr;
  for (const auto& h : *list) {
    if (BaseResource* d = h.Get(); d && SameKind(*d, resource.GetResourceTier(), resource.GetResourceType())) return d;
  }
  return nullptr;
}

const ResourceController::List& ResourceController::CheckResourcesForTrader(StageTier tier) const {
  if (tier == StageTier::AsianRestaurant) return resourcesOnSecondStage;
  if (tier == StageTier::ItalianRestaurant) return resourcesOnThirdStage;
  return resourcesOnFirstStage;
}

void ResourceController::IdleMerge(StageTier) {
  // The stage-wide automatic merge arrives with automation.
}

// ---- life cycle and the save ----

void ResourceController::Init() { resourcesOnScene.clear(); }

void ResourceController::OnStart() {
  if (GameC* game = GameC::Registration()) initConnection_ = game->OnInitCompleted.Add(this, &ResourceController::Init);
  saveTimer = saveTieme;
  // Every write of the document carries the board as it is, so a sale or a
  // merge reaches the disk with its coins and XP, and a crate's count with its dishes.
  if (SaveLoadSystem* store = SaveLoadSystem::Registration())
    store->OnBeforeWrite.Subscribe(this, [this] {
      if (isSave) Save();
    });
}

void ResourceController::OnUpdate() {
  if (saveTimer <= 0 && isSave) {
    Save();
    saveTimer = saveTieme;
  }
  saveTimer -= engine::Host::Current().GetClock().DeltaTime();
}

void ResourceController::ResetResources() {
  keptAside_.clear();
  for (List* list : {&resourcesOnFirstStage, &resourcesOnSecondStage, &resourcesOnThirdStage}) {
    List dishes;
    dishes.swap(*list);
    for (const auto& h : dishes) {
      if (BaseResource* d = h.Get()) d->Reset();
    }
  }
}

void ResourceController::Save() {
  std::vector<ResourceSaveEntity>& saved = SLS::Data().ruleThemAllData.resources.Mutable();
  saved.clear();
  saved.reserve(RegisteredCount());
  const StageTier stages[] = {StageTier::FastFoodRestaurant, StageTier::AsianRestaurant, StageTier::ItalianRestaurant};
  for (StageTier stage : stages) {
    for (const auto& h : *StageList(stage)) {
      if (BaseResource* d = h.Get()) SaveResource(*d, stage);
    }
  }
  // Dishes the stages had no room for when they were restored stay in the save.
  saved.insert(saved.end(), keptAside_.begin(), keptAside_.end());
  SLS::Save();
}

void ResourceController::SaveResource(BaseResource& resourceToSave, StageTier worldTier) {
  const engine::Transform& t = resourceToSave.GetTransform();
  SLS::Data().ruleThemAllData.resources.Mutable().emplace_back(
      t.Position(), t.Rotation(), resourceToSave.GetResourceTier(), resourceToSave.GetResourceType(), worldTier,
      resourceToSave.resoucesAlredyMergedWith);
}

// Restores as many saved dishes as each stage has room and free cells for;
// the rest stay in the save untouched (see Save), so a later, roomier
// version or a cleared board loses none of them.
void ResourceController::Load() {
  ResetResources();
  // A copy: the restore must not walk the list it may be asked to save.
  const std::vector<ResourceSaveEntity> saved = SLS::Data().ruleThemAllData.resources.Value();
  size_t offBoard = 0, noStage = 0;
  for (size_t i = 0; i < saved.size(); ++i) {
    const ResourceSaveEntity& entry = saved[i];
    if (!StageList(entry.stagePosition)) ++noStage;
    if (!HasRoomToRestore(entry.stagePosition)) {
      keptAside_.push_back(entry);
      continue;
    }
    BaseResource* templ = FindDishTemplate(static_cast<int>(entry.tier), entry.type);
    BaseResource* dish = templ ? TakeDish(*templ, UsablePosition(entry), UsableRotation(entry)) : nullptr;
    if (!dish) {
      engine::Log::Error("DISHES: restore stopped at saved dish " + std::to_string(i + 1) + " of " +
                             std::to_string(saved.size()) + "; saving stays off so the saved list is kept",
                         Object().Name());
      return;
    }
    offBoard += RestoreEntry(*dish, entry) ? 1 : 0;
  }
  LogRestoreOutcome(offBoard, noStage);
  isSave = true;
  // A level start sends every dish back to its pool while this board waits to
  // be unloaded: from then on the save keeps the dishes as last written.
  if (GameC* game = GameC::Registration())
    levelChangeConnection_ = game->OnLevelStartLoading.Subscribe(this, [this](int) { isSave = false; });
}

bool ResourceController::HasRoomToRestore(StageTier stage) const {
  if (!StageList(stage)) return false;  // no list to restore into: kept as saved
  if (DishesOnStage(stage) > maxResourcesOnScene) return false;
  StageGrid* grid = GridOfStage(stage);
  return !grid || HasCellFor(stage, grid->GetGrid());
}

bool ResourceController::RestoreEntry(BaseResource& dish, const ResourceSaveEntity& entry) {
  dish.LoadResourceOnStart();
  dish.SetAlreadyResource(std::max(0, entry.resoucesAlredyMergedWith));
  const bool offBoard = PlaceRestored(dish, entry);
  BindLabel(dish, false);
  MutableStageList(entry.stagePosition)->emplace_back(&dish);
  return offBoard;
}

bool ResourceController::PlaceRestored(BaseResource& dish, const ResourceSaveEntity& entry) {
  StageGrid* grid = GridOfStage(entry.stagePosition);
  if (!grid) return false;
  const glm::vec3 saved = entry.Position();
  const GridClass& cells = grid->GetGrid();
  const bool offBoard =
      !Finite(saved) || saved.y < cells.GetGridOrigin().y - 1.0f || !cells.Covers(saved, 0.25f * cells.sizeOfAGrid);
  dish.PlaceOnFreeCell(*grid, saved, !Finite(saved));
  return offBoard;
}

void ResourceController::LogRestoreOutcome(size_t offBoard, size_t noStage) {
  if (noStage > 0)
    engine::Log::Warning("DISHES: " + std::to_string(noStage) +
                             " saved dishes name no stage with a board; they stay in the save as they are",
                         Object().Name());
  if (offBoard > 0)
    engine::Log::Warning("DISHES: " + std::to_string(offBoard) +
                             " saved dishes lay off their boards or under the floor; put on free cells",
                         Object().Name());
  if (keptAside_.size() > noStage)
    engine::Log::Info("DISHES: " + std::to_string(keptAside_.size() - noStage) +
                          " saved dishes kept aside in the save: their stages have no room for more",
                      Object().Name());
}

}  // namespace game
