// How a held dish pulls the equal dishes of its stage into itself and turns
// into the next tier.
#include <memory>
#include <vector>

#include "engine/routines/routine.h"
#include "game/economy/particles_controller.h"
#include "game/resources/base_resource.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/target_sctipt.h"

namespace game {

void BaseResource::StartMergeProcess() {
  SetPhysics(false);
  if (TargetSctipt* target = TargetSctipt::Instance()) targetToMoveTo = &target->Object();
  if (tier != ResourceTier::Fifth) StartRoutine(MergeToThisRoutine());
}

engine::Routine BaseResource::MergeToThisRoutine() {
  int counter = resoucesAlredyMergedWith;
  ResourceController* controller = ResourceController::Registration();
  auto equal =
      controller ? controller->GetResourcesFromConcreteStageByTierAndType(tier, type, tierRestaraunt) : nullptr;
  if (!equal) co_return;
  // Held by handle: a dish of the snapshot may leave the scene while we wait.
  std::vector<engine::Handle<BaseResource>> snapshot(equal->begin(), equal->end());
  // Routines stop when the dish goes back to the pool, and a candidate that
  // went back reads as gone: each pull belongs to this life of both.
  for (const engine::Handle<BaseResource>& candidate : snapshot) {
    if (counter < resourcesNededToFullMerge) {
      BaseResource* d = candidate.Get();
      if (d && d != this && d->IsInScene()) {
        d->OnMergingThisToOther.Add(this, &BaseResource::MergeCAllback);
        ++counter;
        co_await engine::WaitSeconds(mergingTimeOffset);
        d = candidate.Get();
        // Gone meanwhile (sold, taken by someone else): it is not pulled.
        if (d && d->IsInScene()) d->MergeThisWithOther(*this);
      }
    }
    if (!isMerging) co_return;
  }
}

void BaseResource::MergeThisWithOther(BaseResource& hub) {
  // Out of the registry, but it keeps its place of the room until it is absorbed.
  if (ResourceController* controller = ResourceController::Registration()) {
    controller->RemoveResource(*this);
    controller->AddResourceOnItsWay(*this);
  }
  EnterState(DishState::Pulled);
  pulledBy_ = &hub;
  targetToMoveTo = &hub.Object();
}

bool BaseResource::HubStillWaiting() const {
  const BaseResource* hub = pulledBy_.Get();
  return hub && hub->IsInScene();
}

void BaseResource::Absorb() {
  if (IsPulled() && !HubStillWaiting()) {
    DropAsLyingDish();
    return;
  }
  if (ParticlesController* effects = ParticlesController::Registration()) {
    effects->InstantiateMergePuffVfx(GetTransform().Position(), GetTransform().Rotation());
  }
  OnMergingThisToOther.Raise(this);
  RemoveFromScene();
}

void BaseResource::DropAsLyingDish() {
  // Its hub improved (or left) before it arrived: it keeps its units and lies
  // down where it is, registered again like any dish that landed.
  EnterState(DishState::Lying);
  OnMergingThisToOther.Clear();
  // Its old label stopped counting when it was chosen; the registration gives a fresh one.
  OnResourceRemoved.Raise();
  if (ResourceController* controller = ResourceController::Registration()) {
    controller->AddResourceOnConcreteStageGrid(*this, tierRestaraunt, false);
  }
  SettleOnCell();
}

void BaseResource::MergeCAllback(BaseResource* other) {
  // Only a dish this hub chose in its current life may add to it.
  if (!other || other->pulledBy_.Get() != this || !IsInScene()) return;
  if (Object().ActiveInHierarchy()) StartRoutine(FlickColorRoutine());
  resoucesAlredyMergedWith = other->resoucesAlredyMergedWith + resoucesAlredyMergedWith + 1;
  if (resoucesAlredyMergedWith >= resourcesNededToFullMerge && CanImprove()) ImproveResource();
  OnMergeWithResource.Raise();
  PlayIfSet(mergeToThisFeadback);
  other->OnMergingThisToOther.Remove(this, &BaseResource::MergeCAllback);
}

engine::Routine BaseResource::FlickColorRoutine() {
  SetEmission(glm::vec4(0.6f, 0.6f, 0.6f, 1));
  co_await engine::WaitSeconds(colorFlickingTime);
  SetEmission(glm::vec4(0, 0, 0, 1));
}

BaseResource* BaseResource::FindBetterResource() const { return FindDishTemplate(static_cast<int>(tier) + 1, type); }

void BaseResource::ImproveResource() {
  BaseResource* better = FindBetterResource();
  if (!better) return;  // the catalogue has said what is missing; the dish stays as it is
  const engine::Transform& t = GetTransform();
  BaseResource* improved = TakeDish(*better, t.Position(), t.Rotation());
  if (!improved) return;  // said why; the dish stays as it is
  improved->Spawn(0, false);
  RemoveFromScene();
}

}  // namespace game
