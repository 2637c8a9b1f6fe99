#pragma once
#include <memory>
#include <vector>

#include "game/core/stage_tier.h"
#include "game/crates/button_property.h"

namespace game {

// One slot of a crate platform as last written.
struct SlotsProperty {
  bool IsOpen = true;
  std::shared_ptr<ButtonProperty> ItemInSlots;  // the crate in the slot; null when none

  template <class V>
  void Reflect(V& v) {
    v("IsOpen", IsOpen);
    v("ItemInSlots", ItemInSlots);
  }
};

// The purchases of one restaurant's crate platform. Button entries are the very
// records the platform's buttons use, hence shared.
struct Platform {
  StageTier RestarauntType = StageTier::FastFoodRestaurant;
  std::shared_ptr<std::vector<std::shared_ptr<ButtonProperty>>> ButtonPropertys;  // unset until a record is added
  std::vector<SlotsProperty> SlotsWithItem;

  template <class V>
  void Reflect(V& v) {
    v("RestarauntType", RestarauntType);
    v("ButtonPropertys", ButtonPropertys);
    v("SlotsWithItem", SlotsWithItem);
  }
};

// The platform purchase table of the save document.
struct PlatformDataSave {
  std::vector<std::shared_ptr<Platform>> PlatformList;

  template <class V>
  void Reflect(V& v) {
    v("PlatformList", PlatformList);
  }
};

}  // namespace game
