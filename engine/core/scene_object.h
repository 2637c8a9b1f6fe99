/*
 * Holds what one object in a scene owns, its components and its transform, and answers typed
 * component searches. Searches on the object itself filter its component list through ComponentAs
 * and skip components that are being destroyed. Searches over children and parents walk the links
 * between transforms and use Object() to get from a transform back to its object. The constructor
 * is private, with Host and Transform as friends.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/entity.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;
class Host;

// An object of a scene: name, tag, layer, active flag, transform and components.
// Created and destroyed only through the host.
class SceneObject : public Entity {
 public:
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  // A component asleep here (see Component::SleepUpdates) is woken by a change.
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  // Prefab templates live outside every scene; they never run.
  bool IsAsset() const;
  bool IsDestroying() const { return destroying_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    // The typed pointer is taken before the move, since c is empty afterwards and Attach returns
    // only a Component*. The caller borrows it and must not delete it.
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component built elsewhere (the type registry's factory).
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = ComponentAs<T>(c.get()); t && !ComponentDestroying(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = ComponentAs<T>(c.get()); t && !ComponentDestroying(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Unfiltered, unlike GetComponent: components that are being destroyed can still be in this
  // list.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Host& GetHost() const { return *host_; }

 private:
  friend class Host;
  friend class Transform;
  SceneObject(Host& host, std::string name, Scene* scene);

  Component* Attach(std::unique_ptr<Component> c);
  static bool ComponentDestroying(const Component* c);
  void OnParentChanged(bool wasActive);
  void ApplyActivation(bool becameActive);

  Host* host_;
  uint64_t serial_ = 0;  // creation order within its host
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool freed_ = false;  // being freed by the host right now
  Scene* scene_;
  // Keeps a reference back to this object, which is how a walk over transforms reaches the
  // components of each one.
  Transform transform_{*this};
  // Declared after transform_, so when members are destroyed in reverse order the components go
  // while the transform still exists.
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  // Tested again at each level of the recursion, so an inactive child hides its whole subtree
  // unless includeInactive is set.
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  // Depth first: a match deep under the first child wins over one directly on the second child.
  for (Transform* child : transform_.Children())
    if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.Children())
    for (T* t : child->Object().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  // Starts at the object itself and does not test whether anything is active, unlike the searches
  // downwards.
  for (const Transform* t = &transform_; t; t = t->Parent())
    if (T* c = t->Object().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
