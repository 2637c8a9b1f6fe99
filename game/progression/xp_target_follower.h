#pragma once
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "game/core/improved_behaviour.h"

namespace game {

// The world point seen under the centre of a screen-space element, `distance`
// in front of the main camera. False without a main camera, or when the
// element is not on a screen-space canvas (its position is then no pixel).
bool WorldPointUnder(engine::ui::RectTransform& element, float distance, glm::vec3& out);

// Keeps its object at the world point seen under an element of the screen
// interface, a fixed distance in front of the main camera, wherever the camera
// goes. Tagged "TargetForXp", it is where XP orbs fly to reach the XP bar.
class XpTargetFollower : public ImprovedBehaviour {
 public:
  engine::Handle<engine::ui::RectTransform> target;
  float distanceFromCamera = 10;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("distanceFromCamera", distanceFromCamera);
  }

  // Moves the object under the target now; false (and the object left where
  // it is) without a target on a screen-space canvas or a main camera.
  // Works the point out again only when the element's placement, the camera,
  // the screen or the object itself changed since the last follow.
  bool Follow();

 protected:
  void OnStart() override;
  // After the camera has moved for the frame.
  void OnLateUpdate() override { Follow(); }

 private:
  // Everything the followed point depends on, as of the last follow.
  struct Sight {
    engine::EntityId element, camera;
    uint64_t elementStamp = 0, ownStamp = 0;
    glm::vec3 cameraPosition{0};
    glm::quat cameraRotation{1, 0, 0, 0};
    engine::ui::Rect rect;
    glm::vec2 screen{0};
    float fieldOfView = 0, nearClip = 0, farClip = 0, orthographicSize = 0, distance = 0;
    bool orthographic = false;
    friend bool operator==(const Sight&, const Sight&) = default;
  };
  Sight sight_;
  bool followed_ = false;  // sight_ holds a follow
};

}  // namespace game
