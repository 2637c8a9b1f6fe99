#pragma once
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/core/improved_behaviour.h"
#include "game/crates/base_crate.h"

namespace game {

// One place on a crate platform. Holds at most one crate and reports when it
// leaves. The crate placed last stays referenced after it left, so the
// purchase table can still name it while its object exists.
class CratePlatformSlot : public ImprovedBehaviour {
 public:
  engine::Handle<BaseCrate> crateOnSlot;
  bool isEmpty = true;
  // Run each time the slot's crate leaves.
  std::vector<std::function<void()>> isDestroy;

  void SetCrateOnSlot(BaseCrate& crate);
  bool GetIsEmpty() const { return isEmpty; }
  BaseCrate* GetCrateOnSlot() const { return crateOnSlot.Get(); }
  void ClearSlot();

 private:
  void OnCrateLeft();
  // Ends with the slot, whether the crate is still there or not.
  engine::ScopedConnection removal_;
};

}  // namespace game
