#pragma once

namespace engine {

class Host;
class SceneObject;

// How an object's part of the tree changed.
enum class HierarchyChange {
  Moved,       // reparented or moved among its siblings
  Activation,  // its own active flag flipped
  Components,  // a component was added, removed, enabled or disabled
  Destroying,  // it and its subtree are going at the end of the frame
};

// A module that takes part in the frame (input, physics, tweens, rendering).
// Systems run in the order they were added, at their phase of the frame.
class HostSystem {
 public:
  virtual ~HostSystem() = default;
  virtual void OnInput(Host&) {}
  virtual void OnFixedStep(Host&, float /*fixedDelta*/) {}
  virtual void OnAfterRoutines(Host&) {}  // tweens
  // Poses of animated characters: after tweens, so a clip wins over a tween of
  // the same part, and before late updates, which may read the posed parts.
  virtual void OnAnimate(Host&) {}
  virtual void OnRender(Host&) {}
  // Called for every object just before it is freed.
  virtual void OnObjectDestroyed(Host&, SceneObject&) {}
  // For systems that keep what they built from the tree between frames. For
  // Moved it is called before and after the move.
  virtual void OnHierarchyChanged(Host&, SceneObject&, HierarchyChange) {}
};

}  // namespace engine
