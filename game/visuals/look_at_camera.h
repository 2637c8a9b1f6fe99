#pragma once
#include "engine/core/handle.h"
#include "game/core/improved_behaviour.h"

namespace game {

// Keeps a world-space sign readable: after each frame's movement its forward
// axis points straight away from the main camera.
class LookAtCAmera : public ImprovedBehaviour {
 public:
  engine::Handle<engine::SceneObject> cameraTransform;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

// Spins an interface element about its forward axis at a steady speed.
class UIRoation : public ImprovedBehaviour {
 public:
  float rotationSpeed = 90;  // degrees per second

  template <class V>
  void Reflect(V& v) {
    v("rotationSpeed", rotationSpeed);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Removes its object a while after each time it is enabled.
class AutoDestroy : public ImprovedBehaviour {
 public:
  float delayInSeconds = 1;

  template <class V>
  void Reflect(V& v) {
    v("delayInSeconds", delayInSeconds);
  }

 protected:
  void OnEnable() override;

 private:
  engine::Routine DestroyLater();
};

}  // namespace game
