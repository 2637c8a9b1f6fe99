#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"
#include "game/core/pool_object.h"
#include "game/core/stage_tier.h"
#include "game/player/i_interactable.h"
#include "game/resources/dish_state.h"
#include "game/resources/followed_target.h"
#include "game/resources/resource_type.h"
#include "game/visuals/feedback_player.h"

namespace game {

class GridClass;
class IDishReceiver;
class StageGrid;

// A dish in the world. It jumps from a crate onto the merge grid, lies there
// with physics, is picked up and dragged by the finger, pulls the equal dishes
// of its stage into itself while held, and improves to the next tier when it
// holds enough of them. Dishes come from the object pool and go back to it; the
// resource controller keeps the registry of the ones lying in each stage.
class BaseResource : public PoolObject, public IInteractable {
 public:
  BaseResource();
  ~BaseResource() override;

  // Designer values.
  engine::Handle<FeedbackPlayer> scaleFeedback;
  engine::Handle<FeedbackPlayer> spawnFeedback;
  engine::Handle<FeedbackPlayer> mergeToThisFeadback;
  glm::vec3 offsetForUI{0};
  int32_t price = 25;
  engine::Handle<engine::TrailRenderer> trail;
  ResourceTier tier = ResourceTier::First;
  ResourceType type = ResourceType::Burger;
  StageTier tierRestaraunt = StageTier::FastFoodRestaurant;
  engine::Handle<engine::Rigidbody> resourceRigidbody;
  engine::Handle<engine::SceneObject> visuals;
  engine::Handle<engine::MeshRenderer> resourceRenderer;
  std::string spriteForUi;
  float speed = 10;
  int32_t resourcesNededToFullMerge = 0;

  // Fixed values.
  const float timeToReachpositionOnGrid = 0.5f;
  const float maxYRotartion = 360;
  const float powerForJumpTween = 1;
  const float colorFlickingTime = 0.2f;
  const float mergingTimeOffset = 0.1f;
  const float mergeDistance = 0.8f;

  // Run-time state.
  int32_t resoucesAlredyMergedWith = 0;
  FollowedTarget targetToMoveTo{*this};
  bool isMerging = false;
  bool isFlyToCook = false;
  bool isIteract = false;
  // The receiver's component, by handle so a destroyed cook reads as gone.
  engine::Handle<engine::Component> cookNpc;
  // Set by the sell box while the held dish hovers over it.
  bool InBox = false;

  engine::Event<> OnMergeWithResource;
  engine::Event<> OnResourceRemoved;
  engine::Event<BaseResource*> OnMergingThisToOther;
  engine::Event<> UpdateScore;
  engine::Event<> OnInteraction;
  engine::Event<> OnStopInteraction;

  static engine::StaticEvent<BaseResource*>& OnAnyResourceMerged();
  static engine::StaticEvent<>& OnAnyRsourceStopInteraction();
  static engine::StaticEvent<int>& OnAnyResourceImproved();

  template <class V>
  void Reflect(V& v) {
    v("scaleFeedback", scaleFeedback);
    v("spawnFeedback", spawnFeedback);
    v("mergeToThisFeadback", mergeToThisFeadback);
    v("offsetForUI", offsetForUI);
    v("price", price);
    v("trail", trail);
    v("tier", tier);
    v("type", type);
    v("tierRestaraunt", tierRestaraunt);
    v("resourceRigidbody", resourceRigidbody);
    v("visuals", visuals);
    v("resourceRenderer", resourceRenderer);
    v("spriteForUi", spriteForUi);
    v("speed", speed);
    v("resourcesNededToFullMerge", resourcesNededToFullMerge);
  }

  // Identity and economy.
  ResourceType GetResourceType() const { return type; }
  ResourceTier GetResourceTier() const { return tier; }
  StageTier TierRestaraunt() const { return tierRestaraunt; }
  void TierRestaraunt(StageTier value) {
    tierRestaraunt = value;
    WakeUpdates();  // its board may be another now
  }
  int Price() const { return price; }
  // tier × (restaurant + 1): nothing for a first-tier dish.
  int GetXp() const;
  const std::string& GetSprite() const { return spriteForUi; }
  int GetResourcesNededToFullMErge() const { return resourcesNededToFullMerge; }
  glm::vec3 OffsetForUI() const { return offsetForUI; }
  virtual std::string GetName() const = 0;

  // IInteractable.
  bool CanBeInteracted() const override { return canBeInteracted_; }
  void SetCanBeInteracted(bool value) override { canBeInteracted_ = value; }
  void Interact() override;
  void StopInteraction() override;
  // The stage-wide automatic merge; comes with idle production.
  virtual void IdleMerging() {}

  void MoveToPositionOnGrid(glm::vec3 position);
  // Jumps to a free cell of `grid` of its own, taken at once so no other dish
  // is sent there; false (and nothing happens) when every cell is taken.
  bool MoveToFreeCellOnGrid(StageGrid& grid);
  // Puts a restored dish straight onto a free cell of `grid`: the one nearest
  // to `near`, or any when `near` is no place to start from. A dish already
  // over that cell keeps its place. False when every cell is taken.
  bool PlaceOnFreeCell(StageGrid& grid, glm::vec3 near, bool anyCell);
  // Flies to the receiver's hand; the receiver must be a component.
  void ImproveBuildingWithThisResource(IDishReceiver& cook);
  void RemoveFromScene();
  void RespawnThisObject();
  void LoadResourceOnStart();
  void Reset();
  // Appears where it is (made by a merge or left after a hand-over), carrying x extra units.
  void Spawn(int x, bool isBack);

  int GetResoucesAlredyMergedWith() const { return resoucesAlredyMergedWith + 1; }
  float GetResoucesAlredyMergedWithNormalized() const;
  void SetAlreadyResource(int x) { resoucesAlredyMergedWith = x; }
  void AddResoucesAlredyMergedWith(int amount);
  bool GetIteract() const { return isIteract; }
  bool IsFlyToCook() const { return isFlyToCook; }

  // Merging.
  void StartMergeProcess();
  void MergeThisWithOther(BaseResource& hub);
  void MergeCAllback(BaseResource* other);
  void ImproveResource();
  // The template one tier up; null (with the catalogue's error) when there is none.
  BaseResource* FindBetterResource() const;

  DishState State() const { return state_; }
  // Out of the game: pooled, waiting, or removed and not yet reused.
  bool IsInScene() const { return state_ != DishState::Pooled && state_ != DishState::Removed; }
  // The hub this dish is flying into, if any.
  BaseResource* PulledBy() const { return pulledBy_.Get(); }
  // Chosen by a hub and flying into it, even when that hub has just gone.
  bool IsPulled() const { return state_ == DishState::Pulled; }
  // On its way from a crate or producer to the grid.
  bool IsJumping() const { return state_ == DishState::Jumping; }
  // The player controls may pick it: in the air, flying into a hub or to a
  // cook, or out of the game, it is not to be picked whatever CanBeInteracted says.
  bool CanBePicked() const { return state_ == DishState::Lying || state_ == DishState::Held; }
  // The cell it holds on its board; -1 while it holds none (held, pulled,
  // flying to a cook, or no free cell was left for it).
  int Cell() const { return cell_; }
  // The board it belongs to: the grid it holds or last held a cell on, else
  // the grid of its stage; null when there is none.
  StageGrid* Board() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnObjectReuse() override;
  void OnObjectReturn() override;
  void OnDisable() override;

 private:
  engine::Routine MergeToThisRoutine();
  engine::Routine FlickColorRoutine();
  // The one way a dish changes state: sets physics, interactability, trail,
  // flags and cell as the new state wants them.
  void EnterState(DishState next);
  void SetPhysics(bool on);
  void KeepDishesApart();
  void ResetLook();
  void SetEmission(const glm::vec4& color);
  void Follow();
  void Land();
  void Sell();
  void HandOver();
  void Absorb();
  // A pulled dish whose hub went away before it arrived lies down where it is.
  void DropAsLyingDish();
  void KillMotionTweens();
  void LeaveScene(bool unregister);
  // Lets go of all the dish holds in the scene: registry, cell, label, hub.
  void LetGoOfScene(bool unregister);

  // ---- its place on the board ----
  void LeaveCell();
  bool TakeCellNear(glm::vec3 point);
  // Takes the nearest free cell and hops onto it unless it already stands
  // over it; without a free cell it stays where it is.
  void SettleOnCell();
  void HopTo(glm::vec3 position);
  bool IsLying() const;
  // The last guard: a lying dish below the floor or off its board goes back
  // onto a cell of its own. True when it found the dish at rest: lying where
  // it may lie, or off its board with no free cell to go to.
  bool KeepOnBoard();
  // A dish at rest leaves the frame's updates until its placement changes,
  // its state changes or (while it waits for one) a cell of its board frees.
  void SleepAtRest(StageGrid& board);
  void PutBackOnBoard(StageGrid& board, bool fellThrough);
  // All the last guard's finding depends on. While it stays as it was when
  // the guard last let the dish be (or could do nothing for it), the guard
  // would find the same again, so a dish at rest costs it nothing.
  struct BoardFinding {
    uint64_t placement = 0;  // the transform's world stamp
    const StageGrid* board = nullptr;
    uint64_t freeings = 0;
    glm::vec3 origin{0};
    float cellSize = 0;
    int width = 0;
    int length = 0;
    int cell = -1;
    friend bool operator==(const BoardFinding&, const BoardFinding&) = default;
  };
  BoardFinding FindingOn(StageGrid& board) const;

  bool CanImprove() const { return tier != ResourceTier::Fifth; }
  // The hub this dish flies into is still the one that chose it.
  bool HubStillWaiting() const;

  bool canBeInteracted_ = false;
  DishState state_ = DishState::Arriving;
  // Empty once the hub has gone back to the pool, even if it came out again.
  engine::Handle<BaseResource> pulledBy_;
  engine::Tween moveTween_, turnTween_, scaleTween_, visualsTween_;
  engine::Handle<StageGrid> board_;
  int cell_ = -1;
  engine::Tween hop_;
  // One warning per life when the last guard has to step in.
  bool warnedOffBoard_ = false;
  BoardFinding lastFinding_;  // no board: nothing found yet
  // The grid whose next freeing wakes it, and that grid's count when it asked.
  const GridClass* waitingOn_ = nullptr;
  uint64_t waitingSince_ = 0;
};

}  // namespace game
