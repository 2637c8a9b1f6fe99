/*
 * Keeps an object's layer, scene and active state in step with the tree, leaving lifecycle hooks
 * to the host. SetActive and OnParentChanged compare effective activity before and after, and call
 * ApplyActivation only on a flip. Attach links a component to its object before registering it.
 */
#include "engine/core/scene_object.h"

#include "engine/core/component.h"
#include "engine/core/host.h"
#include "engine/core/scene.h"

namespace engine {

void SceneObject::SetLayer(int layer) {
  const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  if (clamped == layer_) return;
  layer_ = clamped;
  // The flag is set when a component here falls asleep, so other objects skip the wake.
  if (transform_.wakesSleepers_) host_->WakeSleepersOf(*this);
}

SceneObject::SceneObject(Host& host, std::string name, Scene* scene)
    : host_(&host), name_(std::move(name)), scene_(scene) {}

SceneObject::~SceneObject() = default;

bool SceneObject::IsAsset() const { return scene_ && scene_->IsAsset(); }

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->Parent())
    if (!t->Object().activeSelf_) return false;
  return true;
}

bool SceneObject::ComponentDestroying(const Component* c) { return c->destroying_; }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  host_->HierarchyChanged(*this, HierarchyChange::Activation);
  const bool now = ActiveInHierarchy();
  // Under an inactive parent both are false, so no hooks run.
  if (was != now) ApplyActivation(now);
}

void SceneObject::OnParentChanged(bool wasActive) {
  // An object follows its parent into the parent's scene.
  if (Transform* p = transform_.Parent()) {
    Scene* s = p->Object().scene_;
    if (s != scene_) {
      // The whole subtree changes scene, before activation below, because ActivateTree skips
      // objects whose scene is the asset one.
      std::vector<SceneObject*> stack{this};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene_ = s;
        for (Transform* c : o->transform_.Children()) stack.push_back(&c->Object());
      }
    }
  }
  const bool now = ActiveInHierarchy();
  if (wasActive != now) ApplyActivation(now);
}

void SceneObject::ApplyActivation(bool becameActive) {
  if (becameActive) {
    host_->ActivateTree(*this);
  } else {
    host_->DeactivateTree(*this);
  }
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  // Must precede Register, which indexes the component by this number and may run OnCreate and
  // OnEnable before returning.
  raw->typeNumber_ = component_cast::TypeNumber(typeid(*raw));
  components_.push_back(std::move(c));
  host_->HierarchyChanged(*this, HierarchyChange::Components);
  host_->Register(raw);
  return raw;
}

}  // namespace engine
