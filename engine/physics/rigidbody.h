#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/component.h"

namespace engine {

namespace physics_internal {
class RigidbodyCore;
class Simulation;
}  // namespace physics_internal

// Makes its object (with the colliders on it and below it) a moving body.
// Dynamic bodies are moved by the world and write their placement back to the
// object after each fixed step; kinematic ones follow their object's transform
// (or MovePosition) and push dynamic bodies aside. The fields may be changed at
// run time: the change applies before the next step, or at once when one of the
// methods below is called. The body turns about its object's origin.
class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;  // share of the speed lost per second is 1 − e^(−drag)
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;

  template <class V>
  void Reflect(V& v) {
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("freezeRotationX", freezeRotationX);
    v("freezeRotationY", freezeRotationY);
    v("freezeRotationZ", freezeRotationZ);
  }

  Rigidbody();
  ~Rigidbody() override;

  // World units per second; zero while not in the world.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about each world axis.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // Dynamic bodies only (ignored, with a log line, on kinematic ones).
  void AddForce(const glm::vec3& force);      // over the next fixed step
  void AddImpulse(const glm::vec3& impulse);  // changes the velocity at once

  // Kinematic bodies travel there during the next fixed step, pushing what
  // they meet; a dynamic body is placed there at once.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool InWorld() const { return core_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_internal::Simulation;
  physics_internal::RigidbodyCore* ReadyCore() const;
  physics_internal::RigidbodyCore* PushableCore(const glm::vec3& value, const char* what) const;
  std::unique_ptr<physics_internal::RigidbodyCore> core_;
};

}  // namespace engine
