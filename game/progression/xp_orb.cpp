#include "game/progression/xp_orb.h"

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(XpOrb);

void XpOrb::SetXpText(const std::string& text) {
  engine::ui::Text* label = xpText.Get();
  if (!label) {
    engine::Log::Warning("XP: the orb has no xpText label to show '" + text + " xp'", Name());
    return;
  }
  label->text = text + " xp";
}

void XpOrb::OnStart() {
  // A ball has no facing; upright, its sign stays above it whatever rotation
  // it was spawned with.
  GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  engine::Random& random = engine::GameRandom();
  const int dx = random.Range(-1, 1);
  const int dz = random.Range(-1, 1);
  const glm::vec3 dropPoint = GetTransform().Position() + glm::vec3(dx, 0, dz);
  engine::DoJump(GetTransform(), dropPoint, kJumpHeight, kJumps, timeToReachRandomDropPos).OnComplete([this] {
    FlyToXpBar();
  });
}

void XpOrb::FlyToXpBar() {
  engine::SceneObject* target = engine::Host::Current().FindWithTag(kTargetTag);
  if (!target) {
    // A scene without an XP bar (a test stage, a menu): the orb fades out
    // where it landed rather than flying off to the world origin.
    engine::DoScale(GetTransform(), 0.0f, timeToReachXpBar).OnComplete([this] { Vanish(); });
    return;
  }
  engine::DoScale(GetTransform(), kArrivalScale, timeToReachXpBar);
  engine::DoMove(GetTransform(), target->GetTransform().Position(), timeToReachXpBar).OnComplete([this] { Vanish(); });
}

void XpOrb::Vanish() { engine::Host::Current().Destroy(&Object()); }

}  // namespace game
