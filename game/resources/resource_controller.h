#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/scene_singleton.h"
#include "game/core/stage_tier.h"
#include "game/resources/base_resource.h"
#include "game/save/rule_them_all_data.h"

namespace game {

class GridClass;
class ResourcesWorldUi;

// The registry of the dishes lying in each of the three stages. Answers what
// crates, clients, cooks and merging ask about a stage's dishes, and keeps the
// registered dishes in the save once a second, restoring them at level start.
class ResourceController : public SceneSingleton<ResourceController> {
 public:
  using List = std::vector<engine::Handle<BaseResource>>;

  engine::Handle<ResourcesWorldUi> resourcesWorldUi;
  int32_t maxResourcesOnScene = 30;
  engine::Handle<ResourcesWorldUi> resourcesWorldUiObl;
  List resourcesOnScene;
  List resourcesOnFirstStage;
  List resourcesOnSecondStage;
  List resourcesOnThirdStage;
  float saveTimer = 0;
  const float saveTieme = 1;
  bool isSave = false;

  engine::Event<BaseResource*> OnResourceAdded;
  engine::Event<> OnResourceRemoved;

  template <class V>
  void Reflect(V& v) {
    v("resourcesWorldUi", resourcesWorldUi);
    v("maxResourcesOnScene", maxResourcesOnScene);
    v("resourcesWorldUiObl", resourcesWorldUiObl);
  }

  void AddResourceOnConcreteStageGrid(BaseResource& resource, StageTier tier, bool isBack);
  void RemoveResource(BaseResource& resource);
  // A dish of its stage that is not registered but will lie there: jumping
  // onto the grid, or flying into a held dish. It takes a place of the room
  // until it registers or leaves (RemoveResource).
  void AddResourceOnItsWay(BaseResource& resource);
  // True while the stage in view may take one more dish: the dishes lying,
  // held and on their way there are at most `maxResourcesOnScene`, and its
  // grid has a free cell for one more (one dish per cell), keeping one for
  // each dish that has left its cell and will want one back.
  bool IsMaxOfResourcesOnConcreteStage() const;
  // Registered dishes of the stage and those on their way to it.
  int DishesOnStage(StageTier stage) const;
  // Null for a stage without list or with an empty one.
  std::unique_ptr<std::vector<BaseResource*>> GetResourcesFromConcreteStageByTierAndType(ResourceTier tier,
                                                                                         ResourceType type,
                                                                                         StageTier stage) const;
  BaseResource* GetRandomResourceOnStage(StageTier tier) const;
  bool CheckResourceOnStage(const BaseResource& resource, StageTier tier) const;
  BaseResource* GetFirstResourceOnStage(const BaseResource& resource, StageTier tier) const;
  // The live list; 1 and 2 pick their stage, anything else the first.
  const List& CheckResourcesForTrader(StageTier tier) const;
  void IdleMerge(StageTier tierRes);
  void ResetResources();
  void Load();
  void Init();

  // One step of the save cycle: the registered dishes into the save, written at once.
  void Save();

  // The stage's list; null for a stage without one.
  const List* StageList(StageTier tier) const;
  size_t RegisteredCount() const;
  // Saved dishes the last restore left in the save because their stage was
  // full; every save writes them again after the registered ones.
  const std::vector<ResourceSaveEntity>& KeptAside() const { return keptAside_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  List* MutableStageList(StageTier tier);
  void SaveResource(BaseResource& resourceToSave, StageTier worldTier);
  void BindLabel(BaseResource& resource, bool isBack);
  bool HasRoomToRestore(StageTier stage) const;
  // A free cell for one more dish, after every dish that will want one back.
  bool HasCellFor(StageTier stage, const GridClass& grid) const;
  // True when the saved place was no place to lie (it is put on a free cell).
  bool RestoreEntry(BaseResource& dish, const ResourceSaveEntity& entry);
  bool PlaceRestored(BaseResource& dish, const ResourceSaveEntity& entry);
  void LogRestoreOutcome(size_t offBoard, size_t noStage);

  List resourcesOnTheirWay;
  std::vector<ResourceSaveEntity> keptAside_;
  engine::ScopedConnection initConnection_;
  engine::ScopedConnection levelChangeConnection_;
};

}  // namespace game
