#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/core/pool_object.h"
#include "game/core/stage_tier.h"
#include "game/crates/button_property.h"
#include "game/player/i_interactable.h"
#include "game/resources/resource_type.h"
#include "game/visuals/feedback_player.h"

namespace game {

class BaseResource;

// A crate in a platform slot: a random number of dishes of one type and tier.
// Each tap (or each cooldown of a held finger) releases one dish onto the
// merge grid of the stage in view; after the last one the crate leaves its
// slot. Crates are made from templates and destroyed, not pooled.
class BaseCrate : public PoolObject, public IInteractable {
 public:
  float timeBetweeninteractions = 0.15f;
  int32_t minAmountOfRecources = 1;
  int32_t maxAmountOfRecources = 1;
  engine::Handle<FeedbackPlayer> scaleFeadback;
  engine::Handle<FeedbackPlayer> spawnFeedback;
  ResourceType type = ResourceType::Burger;
  ResourceTier tier = ResourceTier::First;

  engine::Event<> OnCrateRemoved;
  // After each dish that leaves the crate, so its count can be kept.
  engine::Event<> OnDishReleased;
  // Where a released dish appears, from the crate's position.
  const glm::vec3 offset{0, 0, 0.4f};
  int32_t quantityOfRecources = 0;
  bool isDestroyed = false;

  // Every tap that finds room on the stage, on any crate.
  static engine::StaticEvent<>& OnAnyResourceBuyed();

  template <class V>
  void Reflect(V& v) {
    v("timeBetweeninteractions", timeBetweeninteractions);
    v("minAmountOfRecources", minAmountOfRecources);
    v("maxAmountOfRecources", maxAmountOfRecources);
    v("scaleFeadback", scaleFeadback);
    v("spawnFeedback", spawnFeedback);
    v("type", type);
    v("tier", tier);
  }

  bool CanBeInteracted() const override { return canBeInteracted_; }
  void SetCanBeInteracted(bool value) override { canBeInteracted_ = value; }
  void Interact() override;
  void StopInteraction() override {}

  ResourceTier GetTier() const { return tier; }
  ResourceType GetResourceType() const { return type; }
  // A fresh record of what the crate holds, for the purchase table.
  std::shared_ptr<ButtonProperty> GetResourceProperty() const;
  // Announces the leave every time; destroys the object only the first time.
  void RemoveFromPlatform();
  void PlaySpawnFedback();
  // Makes a crate re-created from a save hold what it held, instead of a fresh
  // draw on its first frame (at most the designer's maximum).
  void ResumeWith(int32_t quantity) { resumeQuantity_ = quantity; }
  // What a save keeps of the count: the dishes left, or UnknownQuantity
  // before the crate has been filled.
  int32_t QuantityToSave() const;
  StageTier RestaraunTier() const { return restarauntTier; }
  void RestaraunTier(StageTier value) { restarauntTier = value; }

 protected:
  // Only the concrete crate classes are made.
  BaseCrate() = default;
  void OnStart() override;

 private:
  bool HasRoomOnStage() const;
  void ShowOutOfSpace() const;
  BaseResource* ReleaseDish();
  void StartCooldown(bool dishReleased);
  engine::Routine InteractionTimerRoutine();

  StageTier restarauntTier = StageTier::FastFoodRestaurant;
  bool canBeInteracted_ = false;
  bool filled_ = false;
  int32_t resumeQuantity_ = 0;
  // Released dishes still on their way to the grid: not yet on the saved
  // board, so a save still counts them in the crate.
  std::vector<engine::Handle<BaseResource>> inFlight_;
};

}  // namespace game
