/*
 * Walks a parsed save document and moves values that lie outside their range to the nearest bound,
 * in place, noting each change as text. ClampSaveDocument creates one Clamper and passes it by
 * reference through the world and platform helpers, so the notes gather in one list in the order
 * the fields are visited. The loader runs this after parsing and before the document goes live,
 * then logs the returned text.
 */
#include "game/save/save_document_limits.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace game {
namespace {

class Clamper {
 public:
  // Returns before recording when the value is already in range, which keeps the result empty for
  // a sound document. With a range of 1 to 1000000, Level 0 becomes 1 and records "Level 0 -> 1".
  void Int(const std::string& name, int& value, int low, int high) {
    const int clamped = std::clamp(value, low, high);
    if (clamped == value) return;
    changes_.push_back(name + " " + std::to_string(value) + " -> " + std::to_string(clamped));
    value = clamped;
  }
  // Count is one past the highest allowed value, so with a count of 4 a raw 7 becomes 3 and a raw
  // -1 becomes 0. Bounds only make sense here for enums numbered from 0 without gaps.
  template <class E>
  void Enum(const std::string& name, E& value, int count) {
    int raw = static_cast<int>(value);
    Int(name, raw, 0, count - 1);
    value = static_cast<E>(raw);
  }
  std::string Changes() const {
    std::string joined;
    for (const std::string& change : changes_) joined += (joined.empty() ? "" : ", ") + change;
    return joined;
  }

 private:
  std::vector<std::string> changes_;
};

constexpr int kStageCount = 4;

void ClampWorld(RuleThemAllData& world, Clamper& clamp) {
  clamp.Int("playerLevel", world.playerLevel.Mutable(), 1, kMaxPlayerLevel);
  clamp.Int("playerXp", world.playerXp.Mutable(), 0, kMaxPlayerXp);
  clamp.Int("currentQuest", world.currentQuest.Mutable(), 0, kMaxQuestIndex);
  clamp.Enum("currentPlatformTier", world.currentPlatformTier.Mutable(), ResourceTierCount);
  clamp.Enum("currentWorldTier", world.currentWorldTier.Mutable(), kStageCount);
  std::vector<ResourceSaveEntity>& dishes = world.resources.Mutable();
  for (size_t i = 0; i < dishes.size(); ++i) {
    // Positions are told from 1, so index 0 is reported as "dish 1".
    const std::string name = "dish " + std::to_string(i + 1) + " ";
    clamp.Enum(name + "tier", dishes[i].tier, ResourceTierCount);
    clamp.Enum(name + "type", dishes[i].type, ResourceTypeCount);
    clamp.Enum(name + "stagePosition", dishes[i].stagePosition, kStageCount);
    clamp.Int(name + "resoucesAlredyMergedWith", dishes[i].resoucesAlredyMergedWith, 0, kMaxMergedUnits);
  }
}

void ClampButton(const std::string& name, ButtonProperty& button, Clamper& clamp) {
  clamp.Enum(name + " TierRes", button.TierRes, ResourceTierCount);
  clamp.Enum(name + " TypeRes", button.TypeRes, ResourceTypeCount);
  clamp.Int(name + " CountBuy", button.CountBuy, 0, kMaxCountBuy);
}

void ClampPlatforms(PlatformDataSave& table, Clamper& clamp) {
  for (size_t p = 0; p < table.PlatformList.size(); ++p) {
    Platform* platform = table.PlatformList[p].get();
    // An empty entry is skipped but still counted, so the reported number matches the place in the
    // list.
    if (!platform) continue;
    const std::string name = "platform " + std::to_string(p + 1);
    clamp.Enum(name + " RestarauntType", platform->RestarauntType, kStageCount);
    if (platform->ButtonPropertys)
      for (size_t b = 0; b < platform->ButtonPropertys->size(); ++b)
        if (ButtonProperty* button = (*platform->ButtonPropertys)[b].get())
          ClampButton(name + " button " + std::to_string(b + 1), *button, clamp);
    for (size_t s = 0; s < platform->SlotsWithItem.size(); ++s) {
      SlotsProperty& slot = platform->SlotsWithItem[s];
      const std::string slotName = name + " slot " + std::to_string(s + 1);
      if (slot.ItemInSlots) ClampButton(slotName, *slot.ItemInSlots, clamp);
      // The lower bound is UnknownQuantity instead of 0, so that marker passes through unchanged.
      clamp.Int(slotName + " quantityOfRecources", slot.quantityOfRecources, SlotsProperty::UnknownQuantity,
                kMaxMergedUnits);
    }
  }
}

}  // namespace

std::string ClampSaveDocument(SaveLoadData& data) {
  Clamper clamp;
  clamp.Int("Level", data.Game.Level.Mutable(), 1, kMaxLevelNumber);
  // With INT_MAX on top only a negative count can change: -5 becomes 0.
  clamp.Int("Coins", data.Game.Coins.Mutable(), 0, INT_MAX);
  ClampWorld(data.ruleThemAllData, clamp);
  ClampPlatforms(data.PlatformButtonData, clamp);
  return clamp.Changes();
}

}  // namespace game
