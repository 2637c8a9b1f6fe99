/*
 * Fills a crate on start and turns each accepted tap into one dish on the merge grid. Interact
 * checks the cooldown flag and the room, ReleaseDish makes and places a dish, and StartCooldown
 * closes the crate to taps, lowers the count and announces the release. When the timer ends the
 * crate opens again and, with no dishes left, is removed. Released dishes stay in inFlight_ until
 * the resource controller reports them landed, and QuantityToSave adds them back to the count.
 */
#include "game/crates/base_crate.h"

#include <algorithm>
#include <string>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/core/pool_manager.h"
#include "game/crates/platform_data_save.h"
#include "game/player/player_position.h"
#include "game/resources/base_resource.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/services/taptic.h"
#include "game/ui/menu_ui.h"

namespace game {

engine::StaticEvent<>& BaseCrate::OnAnyResourceBuyed() {
  static engine::StaticEvent<> event;
  return event;
}

void BaseCrate::OnStart() {
  if (resumeQuantity_ > 0) {
    // With a resume count of 5 and a maximum of 3 this gives 3; the inner max keeps at least one
    // dish even if the maximum is 0.
    quantityOfRecources = std::min(resumeQuantity_, std::max(maxAmountOfRecources, 1));
  } else {
    // Range is exclusive at the top; the designer's maximum is a possible count.
    quantityOfRecources = engine::GameRandom().Range(minAmountOfRecources, maxAmountOfRecources + 1);
  }
  filled_ = true;
  SetCanBeInteracted(true);
  if (ResourceController* controller = ResourceController::Registration())
    controller->OnResourceAdded.Subscribe(this, [this](BaseResource* landed) {
      // Drops the dish that landed, along with handles whose dish no longer exists, so that
      // neither is counted by a later save.
      inFlight_.erase(
          std::remove_if(inFlight_.begin(), inFlight_.end(),
                         [landed](const engine::Handle<BaseResource>& h) { return !h || h.Get() == landed; }),
          inFlight_.end());
    });
}

int32_t BaseCrate::QuantityToSave() const {
  if (filled_) {
    // With 3 dishes and one just released, the count is 2 and one is flying, so 3 is saved until
    // it lands.
    int32_t flying = 0;
    for (const auto& dish : inFlight_) flying += dish ? 1 : 0;
    return quantityOfRecources + flying;
  }
  return resumeQuantity_ > 0 ? resumeQuantity_ : SlotsProperty::UnknownQuantity;
}

void BaseCrate::Interact() {
  // Not yet filled, or cooling down: a stray call must not empty the crate.
  if (!CanBeInteracted()) return;
  if (!HasRoomOnStage()) {
    ShowOutOfSpace();
    return;
  }
  OnAnyResourceBuyed().Raise();
  if (quantityOfRecources < 1) {
    RemoveFromPlatform();
    return;
  }
  Taptic::Light();
  BaseResource* dish = ReleaseDish();
  // Recorded before StartCooldown raises OnDishReleased, since a listener that saves at that point
  // needs the flying dish counted.
  if (dish) inFlight_.emplace_back(dish);
  StartCooldown(dish != nullptr);
}

bool BaseCrate::HasRoomOnStage() const {
  ResourceController* controller = ResourceController::Instance();
  return !controller || controller->IsMaxOfResourcesOnConcreteStage();
}

void BaseCrate::ShowOutOfSpace() const {
  if (MenuUI* menu = MenuUI::Instance())
    if (OutOfSpaceUI* message = menu->GetOutOfSpaceUI()) message->Show();
}

BaseResource* BaseCrate::ReleaseDish() {
  const BaseResource* templ = FindDishTemplate(static_cast<int>(tier), type);
  BaseResource* dish = templ ? TakeDish(*templ, GetTransform().Position() + offset, glm::quat(1, 0, 0, 0)) : nullptr;
  if (!dish) {
    engine::Log::Error(std::string("CRATES: no ") + ResourceTierName(tier) + " " + ResourceTypeName(type) +
                           " dish could be released; the crate keeps it",
                       Name());
    return nullptr;
  }
  // Its stage first: from its jump on it takes a place of that stage's room.
  dish->TierRestaraunt(restarauntTier);
  PlayerPosition* view = PlayerPosition::Instance();
  StageGrid* grid = view ? view->GetStageGrid() : nullptr;
  if (!grid || !dish->MoveToFreeCellOnGrid(*grid)) {
    engine::Log::Warning("CRATES: no free cell on the merge grid in view; the crate keeps its dish", Name());
    // The dish was already taken, so it has to leave the scene again; the null result makes
    // StartCooldown keep the count.
    dish->RemoveFromScene();
    return nullptr;
  }
  return dish;
}

// A dish that could not be released is not taken from the crate; the
// cooldown still runs so a held finger does not retry every frame.
void BaseCrate::StartCooldown(bool dishReleased) {
  SetCanBeInteracted(false);
  PlayIfSet(scaleFeadback);
  StartRoutine(InteractionTimerRoutine());
  if (!dishReleased) return;
  --quantityOfRecources;
  OnDishReleased.Raise();
}

engine::Routine BaseCrate::InteractionTimerRoutine() {
  SetCanBeInteracted(false);
  co_await engine::WaitSeconds(timeBetweeninteractions);
  SetCanBeInteracted(true);
  // Checked after the wait, so a crate whose last dish has left stays for one more cooldown before
  // it goes.
  if (quantityOfRecources == 0) RemoveFromPlatform();
}

std::shared_ptr<ButtonProperty> BaseCrate::GetResourceProperty() const {
  return std::make_shared<ButtonProperty>(ButtonProperty{tier, type, 0});
}

void BaseCrate::RemoveFromPlatform() {
  OnCrateRemoved.Raise();
  if (isDestroyed) return;
  isDestroyed = true;
  Object().GetHost().Destroy(&Object());
}

void BaseCrate::PlaySpawnFedback() { PlayIfSet(spawnFeedback); }

}  // namespace game
