/*
 * Hands a component's enabling, sleep and routine requests to its object's host; without an object
 * no request reaches a host.
 */
#include "engine/core/component.h"

#include "engine/core/host.h"
#include "engine/platform/log.h"

namespace engine {

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_ && object_->ActiveInHierarchy() && !object_->IsAsset();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->GetHost().HierarchyChanged(*object_, HierarchyChange::Components);
  // A component not yet created, or on an inactive object, only keeps the new flag: neither hook
  // runs from here.
  if (!object_ || !created_ || !object_->ActiveInHierarchy()) return;
  Host& host = object_->GetHost();
  if (enabled) {
    host.RunEnable(this);
  } else {
    host.RunDisable(this);
  }
}

void Component::SleepUpdates() {
  if (object_) object_->GetHost().Sleep(this);
}

void Component::WakeUpdates() {
  // Waking one that is not asleep ends here, without a call to the host.
  if (object_ && asleep_) object_->GetHost().Wake(this);
}

RoutineRef Component::StartRoutine(Routine routine) {
  if (!object_ || !object_->ActiveInHierarchy() || object_->IsAsset() || destroying_) {
    Log::Warning("ROUTINE: a routine cannot start on an inactive object", object_ ? object_->Name() : "");
    return {};
  }
  // Filed under this component's id, the same key StopAllRoutines passes to end them together.
  return object_->GetHost().Routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineRef ref) {
  if (object_) object_->GetHost().Routines().Stop(ref);
}

void Component::StopAllRoutines() {
  if (object_) object_->GetHost().Routines().StopAllOf(Id());
}

}  // namespace engine
