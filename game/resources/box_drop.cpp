#include "game/resources/box_drop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/teardown.h"
#include "engine/physics/box_collider.h"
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

std::vector<engine::Handle<BoxDrop>>& EnabledBoxes() {
  static std::vector<engine::Handle<BoxDrop>> boxes;
  static const bool resetRegistered = [] {
    engine::RegisterTeardownReset([] { boxes.clear(); });
    return true;
  }();
  (void)resetRegistered;
  return boxes;
}

template <class T>
void EraseHandle(std::vector<engine::Handle<T>>& list, const T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& h) { return !h || h.Get() == item; }),
             list.end());
}

}  // namespace

void BoxDrop::OnEnable() { EnabledBoxes().emplace_back(this); }

void BoxDrop::OnDisable() { EraseHandle(EnabledBoxes(), this); }

BoxDrop* BoxDrop::Under(glm::vec3 point) {
  for (const auto& box : EnabledBoxes()) {
    if (box && box->Covers(point)) return box.Get();
  }
  return nullptr;
}

// The box spins about its own z axis when it hops; the area is read without
// its rotation so it stays put meanwhile.
bool BoxDrop::Covers(glm::vec3 point) const {
  for (const auto& c : Object().Components()) {
    const auto* trigger = dynamic_cast<const engine::BoxCollider*>(c.get());
    if (!trigger || !trigger->IsTrigger() || !trigger->Enabled()) continue;
    const glm::vec3 centre = GetTransform().Position() + trigger->Center();
    const glm::vec3 half = trigger->Size() / 2.0f;
    if (std::abs(point.x - centre.x) <= half.x && std::abs(point.z - centre.z) <= half.z) return true;
  }
  return false;
}

void BoxDrop::OnTriggerEnter(engine::Collider& other) {
  BaseResource* dish = DishOf(other);
  if (!dish) return;
  EraseHandle(inside_, dish);
  inside_.emplace_back(dish);
  if (dish->GetIteract()) Hover(*dish);
}

// A dish that was inside before it was picked up counts once the finger has
// brought it over the box; merely picking it up at the kerb does not sell it.
void BoxDrop::OnUpdate() {
  if (inside_.empty()) return;
  for (const auto& h : inside_) {
    BaseResource* dish = h.Get();
    if (dish && dish != hovering_.Get() && dish->GetIteract() && Covers(dish->GetTransform().Position())) {
      Hover(*dish);
      return;
    }
  }
}

void BoxDrop::Hover(BaseResource& dish) {
  dish.InBox = true;
  if (engine::SceneObject* mesh = boxMesh.Get()) {
    engine::KillTweensOf(mesh->GetTransform(), true);
    engine::DoScale(mesh->GetTransform(), 0.9f, 0.2f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  hovering_ = &dish;
  // Replaces the previous dish's subscription, which ends here.
  stopConnection_ = dish.OnStopInteraction.Subscribe(this, [this] { JumpOnStage(); });
}

void BoxDrop::OnTriggerExit(engine::Collider& other) {
  BaseResource* dish = DishOf(other);
  if (!dish) return;
  EraseHandle(inside_, dish);
  dish->InBox = false;
  // Only the dish the box pulses for stops the pulse. A dish let go over the
  // box has already made it hop, and leaves (sold) in the same frame: that
  // leave must not cut the hop short.
  if (dish == hovering_.Get()) StopHovering();
}

void BoxDrop::StopHovering() {
  Settle();
  stopConnection_.Disconnect();
  hovering_.Reset();
}

void BoxDrop::Settle() {
  if (engine::SceneObject* mesh = boxMesh.Get()) {
    engine::KillTweensOf(mesh->GetTransform(), true);
    engine::DoScale(mesh->GetTransform(), 1.0f, 0.2f);
  }
}

void BoxDrop::JumpOnStage() {
  stopConnection_.Disconnect();
  hovering_.Reset();
  Settle();
  if (engine::SceneObject* mesh = boxMesh.Get()) {
    engine::DoJump(mesh->GetTransform(), GetTransform().Position(), 0.4f, 1, 1.0f).SetEase(engine::Ease::OutExpo);
  }
  engine::DoRotate(GetTransform(), glm::vec3(0, 0, 360), 0.5f, engine::RotateMode::LocalAxisAdd)
      .SetRelative()
      .SetEase(engine::Ease::OutExpo);
}

}  // namespace game
