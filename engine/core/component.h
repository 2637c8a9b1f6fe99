#pragma once
#include <string>

#include "engine/core/component_cast.h"
#include "engine/core/entity.h"
#include "engine/core/handle.h"
#include "engine/core/small_block_pool.h"
#include "engine/routines/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Host;

// Base of every behaviour. Hooks run in the host's frame order:
// OnCreate (at creation, or at the first activation of an inactive object),
// OnEnable, OnStart (before the first update, never in the frame a component's
// update created it), OnUpdate, OnLateUpdate, OnDisable, OnDestroy.
class Component : public Entity {
 public:
  ~Component() override;

  // Components of one size are kept together (see small_block_pool.h).
  static void* operator new(std::size_t size) { return AllocateSmallBlock(size); }
  static void operator delete(void* block, std::size_t size) { FreeSmallBlock(block, size); }

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Brings a component back into the frame's update walks after SleepUpdates;
  // whatever its update depends on calls this when it changes.
  void WakeUpdates();
  bool UpdatesAsleep() const { return asleep_; }

  template <class T>
  T* GetComponent() const;

  // Routines run on this component and stop when it is destroyed or its object
  // deactivated. Starting one on an inactive object does nothing (and says so).
  RoutineRef StartRoutine(Routine routine);
  void StopRoutine(RoutineRef ref);
  void StopAllRoutines();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // The base versions mark the component as having no such hook, and the host
  // stops calling it; overrides therefore never call them.
  virtual void OnUpdate() { noUpdate_ = true; }
  virtual void OnLateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // For a component at rest, whose updates would find nothing to do: it
  // leaves the update and late-update walks, so a world full of resting
  // things costs the frame nothing, until woken by WakeUpdates, by being
  // enabled again, or by any change of its object's placement (or of one
  // above it). Only an enabled component can sleep.
  void SleepUpdates();
  // Told when woken from SleepUpdates (also by a change of its object's
  // layer), for a component that keeps state of its own asleep. Runs inside
  // the change that woke it: it should only take note.
  virtual void OnWake() {}

 private:
  friend class SceneObject;
  friend class Host;
  template <class T>
  friend T* ComponentAs(Component* component);

  SceneObject* object_ = nullptr;
  uint32_t typeNumber_ = component_cast::kNoType;  // given when attached
  uint64_t serial_ = 0;                            // creation order within its host
  bool enabled_ = true;
  bool created_ = false;       // OnCreate has run
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroying_ = false;
  bool freed_ = false;  // its object's tree is being freed right now
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  bool asleep_ = false;  // out of the walks until woken
};

}  // namespace engine

#include "engine/core/scene_object.h"

namespace engine {
// Inline: read many times a frame by nearly every component.
inline Transform& Component::GetTransform() const { return object_->GetTransform(); }
inline const std::string& Component::Name() const { return object_->Name(); }

template <class T>
T* ComponentAs(Component* component) {
  return component_cast::As<T>(component, component->typeNumber_);
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
}  // namespace engine
