#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/core/improved_behaviour.h"

namespace game {

// The orb that shows an XP gain in the world: it hops to a spot beside where
// it appeared, then shrinks into the XP bar (the object tagged "TargetForXp")
// and removes itself, about two seconds after it was made. It only shows the
// gain; the spawner has already granted the XP.
class XpOrb : public ImprovedBehaviour {
 public:
  static constexpr float timeToReachRandomDropPos = 1.5f;
  static constexpr float timeToReachXpBar = 0.5f;
  static constexpr float kJumpHeight = 1;
  static constexpr int kJumps = 2;
  static constexpr float kArrivalScale = 0.3f;
  static constexpr const char* kTargetTag = "TargetForXp";

  engine::Handle<engine::ui::Text> xpText;

  template <class V>
  void Reflect(V& v) {
    v("xpText", xpText);
  }

  // The label reads `text` followed by " xp".
  void SetXpText(const std::string& text);

 protected:
  // The spawner places the orb after creating it, so the flight starts from
  // where it stands on its first frame.
  void OnStart() override;

 private:
  void FlyToXpBar();
  void Vanish();
};

}  // namespace game
