#pragma once

namespace engine {

class Host;

// A module that takes part in the frame (input, physics, tweens, rendering).
// Systems run in the order they were added, at their phase of the frame.
class HostSystem {
 public:
  virtual ~HostSystem() = default;
  virtual void OnInput(Host&) {}
  virtual void OnFixedStep(Host&, float /*fixedDelta*/) {}
  virtual void OnAfterRoutines(Host&) {}  // tweens
  virtual void OnRender(Host&) {}
  // Called for every object just before it is freed.
  virtual void OnObjectDestroyed(Host&, class SceneObject&) {}
};

}  // namespace engine
