#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/data/json_writer.h"
#include "game/core/stage_tier.h"
#include "game/crates/button_property.h"

namespace game {

class CratePlatformSlot;

// One slot of a crate platform as last written.
struct SlotsProperty {
  // Written for a crate whose count is not known yet, and read from saves
  // made before the count was kept: the crate is filled afresh.
  static constexpr int UnknownQuantity = -1;

  bool IsOpen = true;
  std::shared_ptr<ButtonProperty> ItemInSlots;  // the crate in the slot; null when none
  // Dishes left in the crate, so a restart resumes a partly used crate.
  int quantityOfRecources = UnknownQuantity;

  template <class V>
  void Reflect(V& v) {
    v("IsOpen", IsOpen);
    v("ItemInSlots", ItemInSlots);
    v("quantityOfRecources", quantityOfRecources);
  }
};

// Leaves the count out where it tells nothing (an open slot, a crate not yet
// filled), so such entries read exactly as saves without the count.
void WriteJson(engine::JsonWriter& writer, const SlotsProperty& slot);

// The purchases of one restaurant's crate platform. Button entries are the very
// records the platform's buttons use, hence shared.
struct Platform {
  using ButtonList = std::vector<std::shared_ptr<ButtonProperty>>;

  StageTier RestarauntType = StageTier::FastFoodRestaurant;
  std::shared_ptr<ButtonList> ButtonPropertys;  // unset until a record is added
  std::vector<SlotsProperty> SlotsWithItem;

  template <class V>
  void Reflect(V& v) {
    v("RestarauntType", RestarauntType);
    v("ButtonPropertys", ButtonPropertys);
    v("SlotsWithItem", SlotsWithItem);
  }
};

// The platform purchase table of the save document. None of its operations
// writes the document; the next save of the whole document carries them.
struct PlatformDataSave {
  using SlotList = std::vector<engine::Handle<CratePlatformSlot>>;

  std::vector<std::shared_ptr<Platform>> PlatformList;

  template <class V>
  void Reflect(V& v) {
    v("PlatformList", PlatformList);
  }

  // Keeps `but` itself (not a copy) as the entry of its dish type, unless
  // that type already has one.
  void SavePlatformButton(StageTier tier, const std::shared_ptr<ButtonProperty>& but);
  // Rewrites the platform's slot entries from its slots, in order.
  void SaveSlotsForPlatform(StageTier tier, const SlotList& slots);
  // Brings the dish counts of the platform's closed slot entries up to date
  // with their crates, leaving every other part of the entries as last written.
  void RefreshCrateCounts(StageTier tier, const SlotList& slots);
  // Null when the platform has no record.
  Platform* GetPlatformData(StageTier tier) const;
  // The stored entry itself; null when there is none for that dish type.
  std::shared_ptr<ButtonProperty> GetDataForButton(StageTier tier, const ButtonProperty& prop) const;

 private:
  bool CheckRestaraunt(StageTier tier) const { return GetPlatformData(tier) == nullptr; }
  Platform& AddRestaraunt(StageTier tier);
  Platform& RecordFor(StageTier tier);
  void AddNewSlot(StageTier tier, const SlotList& slots);
};

}  // namespace game
