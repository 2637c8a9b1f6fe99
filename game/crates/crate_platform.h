#pragma once
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/data/array.h"
#include "game/core/improved_behaviour.h"
#include "game/core/stage_tier.h"
#include "game/crates/button_level_stage.h"
#include "game/crates/button_property.h"
#include "game/crates/crate_button.h"
#include "game/crates/crate_platform_slot.h"
#include "game/crates/platform_data_save.h"

namespace game {

// A restaurant's crate platform: slots filled in order and one buy button per
// dish type. A purchase pays the button's current price, places a crate in
// the first free slot and counts toward the button's next tier. Buttons and
// slots are kept in the save's platform table and restored on setup.
class CratePlatform : public ImprovedBehaviour {
 public:
  // One buy button as the designer sets it up.
  struct ButtonPropety {
    // Replaced by the stored record when the save has one.
    std::shared_ptr<ButtonProperty> Types = std::make_shared<ButtonProperty>();
    // Price and level-up count, one entry per tier the button can reach.
    engine::Array<ButtonlevelStage> CountToUpLevel;
    engine::Handle<CrateButton> Button;

    template <class V>
    void Reflect(V& v) {
      v("Types", Types);
      v("CountToUpLevel", CountToUpLevel);
      v("Button", Button);
    }

    const ButtonlevelStage* LevelStage(ResourceTier tier) const;
  };

  StageTier tierThis = StageTier::FastFoodRestaurant;
  std::vector<engine::Handle<CratePlatformSlot>> slots;
  engine::Array<ButtonPropety> buttons;
  engine::Handle<engine::SceneObject> cameraTransform;
  ResourceTier resourceTier = ResourceTier::First;
  engine::Event<> OnCrateBuyed;
  engine::Event<> PeekThis;

  // The start of every purchase attempt on any platform, successful or not.
  static engine::StaticEvent<>& OnAnyCrateBuyed();

  template <class V>
  void Reflect(V& v) {
    v("tierThis", tierThis);
    v("slots", slots);
    v("buttons", buttons);
    v("cameraTransform", cameraTransform);
  }

  StageTier TierThis() const { return tierThis; }
  engine::SceneObject* CameraTransform() const { return cameraTransform.Get(); }
  PlatformDataSave& Saves() const;

  // Restores slots and buttons from the save and wires the buttons. Once per
  // platform; a second call is refused.
  void Setup();
  // Where the view goes for this platform; tells the restaurant it is shown.
  engine::SceneObject* GetCamera();
  // The tier of the first button selling `type`; First when none does.
  ResourceTier GetMinTierFromButton(ResourceType type) const;
  void AddCrate(std::shared_ptr<ButtonProperty> type);
  BaseCrate* GetSpecificCrate(const ButtonProperty& type) const;
  void SaveSlots();
  void LevelUpButton(CrateButton& prop);

  // The live platform of a restaurant world; null when the scene has none.
  // The level's restaurants hand out their platforms through the restaurant
  // list; this serves callers without one.
  static CratePlatform* ForTier(StageTier tier);

 private:
  void ContainerButton_OnInteracted(std::shared_ptr<ButtonProperty> type);
  void FollowSlots();
  void RestoreSlots();
  void AdoptStoredButtons();
  void LoadButtons();
  BaseCrate* SpawnCrate(CratePlatformSlot& slot, const std::shared_ptr<ButtonProperty>& type, BaseCrate& crateTemplate,
                        bool isBuy);
  void CountPurchase(const std::shared_ptr<ButtonProperty>& type);
  ButtonPropety* FirstButtonFor(ResourceType type);
  const ButtonPropety* FirstButtonFor(ResourceType type) const;
  std::vector<CratePlatformSlot*> EmptySlots() const;
  void OnCrateDishReleased();
  void OnLevelGained();
  void OnWorldTierIncresed();
  void StorePlatformTier(ResourceTier tier);

  bool isSetUp_ = false;
};

}  // namespace game
