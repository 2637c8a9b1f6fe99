#include "game/resources/box_drop.h"

#include "engine/physics/collider.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoxDrop);

namespace {
BaseResource* DishOf(engine::Collider& collider) {
  engine::SceneObject& object = collider.Object();
  if (auto* dish = object.GetComponent<BaseResource>()) return dish;
  engine::Transform* parent = object.GetTransform().Parent();
  return parent ? parent->Object().GetComponent<BaseResource>() : nullptr;
}
}  // namespace

void BoxDrop::OnTriggerEnter(engine::Collider& other) {
  BaseResource* dish = DishOf(other);
  if (!dish || !dish->GetIteract()) return;
  dish->InBox = true;
  if (engine::SceneObject* mesh = boxMesh.Get()) {
    engine::KillTweensOf(mesh->GetTransform(), true);
    engine::DoScale(mesh->GetTransform(), 0.9f, 0.2f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (BaseResource* previous = hovering_.Get()) previous->OnStopInteraction.Unsubscribe(stopConnection_);
  hovering_ = dish;
  stopConnection_ = dish->OnStopInteraction.Subscribe(this, [this] { JumpOnStage(); });
}

void BoxDrop::OnTriggerExit(engine::Collider& other) {
  BaseResource* dish = DishOf(other);
  if (!dish) return;
  Settle();
  dish->InBox = false;
  if (dish == hovering_.Get()) {
    dish->OnStopInteraction.Unsubscribe(stopConnection_);
    hovering_.Reset();
    stopConnection_ = {};
  }
}

void BoxDrop::Settle() {
  if (engine::SceneObject* mesh = boxMesh.Get()) {
    engine::KillTweensOf(mesh->GetTransform(), true);
    engine::DoScale(mesh->GetTransform(), 1.0f, 0.2f);
  }
}

void BoxDrop::JumpOnStage() {
  Settle();
  if (engine::SceneObject* mesh = boxMesh.Get()) {
    engine::DoJump(mesh->GetTransform(), GetTransform().Position(), 0.4f, 1, 1.0f).SetEase(engine::Ease::OutExpo);
  }
  engine::DoRotate(GetTransform(), glm::vec3(0, 0, 360), 0.5f, engine::RotateMode::LocalAxisAdd)
      .SetRelative()
      .SetEase(engine::Ease::OutExpo);
}

}  // namespace game
