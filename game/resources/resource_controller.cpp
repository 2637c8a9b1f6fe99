#include "game/resources/resource_controller.h"

#include <algorithm>

#include "engine/core/host.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "game/progression/game_c.h"
#include "game/save/save_load_system.h"
#include "game/player/player_position.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/resources_world_ui.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ResourceController);

namespace {

bool SameKind(const BaseResource& a, ResourceTier tier, ResourceType type) {
  return a.GetResourceTier() == tier && a.GetResourceType() == type;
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
  for (List* list : {&resourcesOnFirstStage, &resourcesOnSecondStage, &resourcesOnThirdStage}) {
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& h) { return h.Get() == &resource; });
    if (it != list->end()) {
      list->erase(it);
      break;
    }
  }
  OnResourceRemoved.Raise();
}

// ---- queries ----

bool ResourceController::IsMaxOfResourcesOnConcreteStage() const {
  const PlayerPosition* position = PlayerPosition::Instance();
  const List* list = position ? StageList(position->GetLocalTier()) : nullptr;
  return list && static_cast<int>(list->size()) <= maxResourcesOnScene;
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
  SLS::Save();
}

void ResourceController::SaveResource(BaseResource& resourceToSave, StageTier worldTier) {
  const engine::Transform& t = resourceToSave.GetTransform();
  SLS::Data().ruleThemAllData.resources.Mutable().emplace_back(t.Position(), t.Rotation(),
                                                               resourceToSave.GetResourceTier(),
                                                               resourceToSave.GetResourceType(), worldTier,
                                                               resourceToSave.resoucesAlredyMergedWith);
}

void ResourceController::Load() {
  ResetResources();
  // A copy: the restore must not walk the list it may be asked to save.
  const std::vector<ResourceSaveEntity> saved = SLS::Data().ruleThemAllData.resources.Value();
  for (size_t i = 0; i < saved.size(); ++i) {
    if (!RestoreEntry(saved[i])) {
      engine::Log::Error("DISHES: restore stopped at saved dish " + std::to_string(i + 1) + " of " +
                             std::to_string(saved.size()) + "; saving stays off so the saved list is kept",
                         Object().Name());
      return;
    }
  }
  isSave = true;
}

bool ResourceController::RestoreEntry(const ResourceSaveEntity& entry) {
  BaseResource* templ = FindDishTemplate(static_cast<int>(entry.tier), entry.type);
  if (!templ) return false;
  BaseResource* dish = TakeDish(*templ, entry.Position(), entry.Rotation());
  if (!dish) return false;
  dish->LoadResourceOnStart();
  dish->SetAlreadyResource(std::max(0, entry.resoucesAlredyMergedWith));
  List* list = MutableStageList(entry.stagePosition);
  if (!list) {
    // A stage outside the three lists cannot be restored into: the dish lies unregistered.
    engine::Log::Warning("DISHES: a saved dish names no stage with a list; it is not registered", Object().Name());
    return true;
  }
  BindLabel(*dish, false);
  list->emplace_back(dish);
  return true;
}

}  // namespace game
