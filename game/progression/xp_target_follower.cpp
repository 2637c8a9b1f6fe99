#include "game/progression/xp_target_follower.h"

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/component_types.h"
#include "engine/ui/canvas.h"

namespace game {

ENGINE_REGISTER_COMPONENT(XpTargetFollower);

void XpTargetFollower::OnStart() {
  engine::ui::RectTransform* element = target.Get();
  engine::ui::Canvas* canvas = element ? engine::ui::Canvas::RootOf(element->Object()) : nullptr;
  if (!canvas || canvas->IsWorldSpace()) {
    engine::Log::Warning("XP: the XP target follows no element of a screen canvas; it stays where it is", Name());
  }
  Follow();
}

bool WorldPointUnder(engine::ui::RectTransform& element, float distance, glm::vec3& out) {
  engine::Camera* camera = engine::Camera::Main();
  engine::ui::Canvas* canvas = engine::ui::Canvas::RootOf(element.Object());
  if (!camera || !canvas || canvas->IsWorldSpace()) return false;
  const auto corners = element.WorldCorners();
  const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
  out = camera->ScreenToWorldPoint({centre.x, centre.y, distance});
  return true;
}

// Between level scenes there is no camera for a while: the target waits.
bool XpTargetFollower::Follow() {
  engine::ui::RectTransform* element = target.Get();
  glm::vec3 point;
  if (!element || !WorldPointUnder(*element, distanceFromCamera, point)) return false;
  GetTransform().SetPosition(point);
  return true;
}

}  // namespace game
