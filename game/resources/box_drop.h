#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision_listener.h"
#include "game/core/improved_behaviour.h"
#include "game/resources/base_resource.h"

namespace game {

// The sell box beside a merge grid: pulses while a held dish hovers over it and
// hops when the dish is let go inside. The sale itself is the dish's.
class BoxDrop : public ImprovedBehaviour, public engine::ICollisionListener {
 public:
  engine::Handle<engine::SceneObject> boxMesh;

  template <class V>
  void Reflect(V& v) {
    v("boxMesh", boxMesh);
  }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void JumpOnStage();

  // Whether `point` is over the box's drop area (its trigger) across the ground.
  bool Covers(glm::vec3 point) const;
  // An enabled sell box whose drop area is under `point`, or null. The drag
  // target may go there even where the box stands off the grid.
  static BoxDrop* Under(glm::vec3 point);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Hover(BaseResource& dish);
  void StopHovering();
  void Settle();

  // Dishes whose colliders are inside the trigger, held or not: a dish already
  // there when it is picked up (pushed against the kerb) never enters it held.
  std::vector<engine::Handle<BaseResource>> inside_;
  engine::Handle<BaseResource> hovering_;
  engine::ScopedConnection stopConnection_;
};

}  // namespace game
