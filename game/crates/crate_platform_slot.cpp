#include "game/crates/crate_platform_slot.h"

#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CratePlatformSlot);

void CratePlatformSlot::SetCrateOnSlot(BaseCrate& crate) {
  if (BaseCrate* previous = crateOnSlot.Get(); previous && removal_) previous->OnCrateRemoved.Unsubscribe(removal_);
  crateOnSlot = &crate;
  isEmpty = false;
  removal_ = crate.OnCrateRemoved.Subscribe(this, [this] { OnCrateLeft(); });
}

void CratePlatformSlot::OnCrateLeft() {
  isEmpty = true;
  // A copy: a callback may add or remove callbacks.
  const auto callbacks = isDestroy;
  for (const auto& callback : callbacks)
    if (callback) callback();
  if (BaseCrate* crate = crateOnSlot.Get()) crate->OnCrateRemoved.Unsubscribe(removal_);
  removal_ = {};
}

void CratePlatformSlot::ClearSlot() {
  if (BaseCrate* crate = crateOnSlot.Get()) crate->RemoveFromPlatform();
}

}  // namespace game
