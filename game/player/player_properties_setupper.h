#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/core/improved_behaviour.h"

namespace game {

class CratePlatform;

// Prepares a level when it starts: the view goes to the first restaurant's
// crate platform, the stage-switch buttons step through the restaurants, every
// platform and then every restaurant is set up, and the saved dishes come back a moment later, once every
// stage grid and pool of the level is in place.
class PlayerPropertiesSetupper : public ImprovedBehaviour {
 public:
  std::vector<engine::Handle<CratePlatform>> cratePlatform;
  float resourcesLoadOffset = 0.2f;
  int indexCrate = 0;
  // Settings key of the restaurant last in view, so a restart opens the game
  // where the player left it. Kept beside the save document, not in it.
  static constexpr const char* ViewKey = "ViewRestaurant";

  template <class V>
  void Reflect(V& v) {
    v("cratePlatform", cratePlatform);
    v("resourcesLoadOffset", resourcesLoadOffset);
  }

  // Steps to the previous (-1) or next (+1) restaurant; 0 refreshes the buttons.
  void SwitchCrate(int i);

 protected:
  void OnStart() override;

 private:
  CratePlatform* PlatformAt(int index) const;
  void RecallView();
  void RememberView() const;
  CratePlatform* ShowRestaraunt(int index) const;
  engine::Routine LoadResourcesLater();
};

}  // namespace game
