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

namespace {

// The centre of the element on the screen and the current rect it has there.
glm::vec2 ScreenCentre(engine::ui::RectTransform& element, const engine::ui::Rect& rect) {
  const engine::Transform& t = element.GetTransform();
  const glm::vec3 lowerLeft = t.TransformPoint({rect.x, rect.y, 0});
  const glm::vec3 upperRight = t.TransformPoint({rect.XMax(), rect.YMax(), 0});
  return glm::vec2(lowerLeft + upperRight) * 0.5f;
}

bool OnScreenCanvas(const engine::ui::RectTransform& element) {
  const engine::ui::Canvas* canvas = engine::ui::Canvas::RootOf(element.Object());
  return canvas && !canvas->IsWorldSpace();
}

}  // namespace

bool WorldPointUnder(engine::ui::RectTransform& element, float distance, glm::vec3& out) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera || !OnScreenCanvas(element)) return false;
  const glm::vec2 centre = ScreenCentre(element, element.ApplyChain());
  out = camera->ScreenToWorldPoint({centre.x, centre.y, distance});
  return true;
}

// Between level scenes there is no camera for a while: the target waits.
bool XpTargetFollower::Follow() {
  engine::ui::RectTransform* element = target.Get();
  engine::Camera* camera = engine::Camera::Main();
  if (!element || !camera || !OnScreenCanvas(*element)) return false;
  Sight sight;
  sight.rect = element->ApplyChain();  // the placement current, and its stamp with it
  sight.element = element->Id();
  sight.camera = camera->Id();
  sight.elementStamp = element->GetTransform().WorldStamp();
  // The pose, not the stamp: a camera rig writes the camera every frame, mostly the same.
  sight.cameraPosition = camera->GetTransform().Position();
  sight.cameraRotation = camera->GetTransform().Rotation();
  sight.ownStamp = GetTransform().WorldStamp();
  sight.screen = camera->ScreenSize();
  sight.fieldOfView = camera->fieldOfView;
  sight.nearClip = camera->nearClip;
  sight.farClip = camera->farClip;
  sight.orthographic = camera->orthographic;
  sight.orthographicSize = camera->orthographicSize;
  sight.distance = distanceFromCamera;
  if (followed_ && sight == sight_) return true;
  const glm::vec2 centre = ScreenCentre(*element, sight.rect);
  GetTransform().SetPosition(camera->ScreenToWorldPoint({centre.x, centre.y, distanceFromCamera}));
  sight.ownStamp = GetTransform().WorldStamp();
  sight_ = sight;
  followed_ = true;
  return true;
}

}  // namespace game
