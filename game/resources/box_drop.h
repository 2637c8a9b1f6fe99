#pragma once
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

 private:
  void Settle();
  engine::Handle<BaseResource> hovering_;
  engine::Connection stopConnection_;
};

}  // namespace game
