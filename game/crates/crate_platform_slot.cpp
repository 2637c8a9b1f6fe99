#include "game/crates/crate_platform_slot.h"

#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CratePlatformSlot);

void CratePlatformSlot::SetCrateOnSlot(BaseCrate& crate) {
  crateOnSlot = &crate;
  isEmpty = false;
  removal_ = crate.OnCrateRemoved.Subscribe(this, [this] { OnCrateLeft(); });  // the previous one ends
}

void CratePlatformSlot::OnCrateLeft() {
  isEmpty = true;
  // A copy: a callback may add or remove callbacks.
  const auto callbacks = isDestroy;
  for (const auto& callback : callbacks)
    if (callback) callback();
  removal_.Disconnect();
}

void CratePlatformSlot::ClearSlot() {
  if (BaseCrate* crate = crateOnSlot.Get()) crate->RemoveFromPlatform();
}

}  // namespace game
