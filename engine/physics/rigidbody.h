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
  // Designer values. Setters note the change, so a resting body is looked at
  // again only when something about it changed.
  float Mass() const { return mass_; }
  void SetMass(float value) { Change(mass_, value); }
  float Drag() const { return drag_; }  // share of the speed lost per second is 1 − e^(−drag)
  void SetDrag(float value) { Change(drag_, value); }
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value) { Change(angularDrag_, value); }
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool value) { Change(useGravity_, value); }
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool value) { Change(isKinematic_, value); }
  bool FreezeRotationX() const { return freezeRotationX_; }
  void SetFreezeRotationX(bool value) { Change(freezeRotationX_, value); }
  bool FreezeRotationY() const { return freezeRotationY_; }
  void SetFreezeRotationY(bool value) { Change(freezeRotationY_, value); }
  bool FreezeRotationZ() const { return freezeRotationZ_; }
  void SetFreezeRotationZ(bool value) { Change(freezeRotationZ_, value); }

  template <class V>
  void Reflect(V& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("freezeRotationX", freezeRotationX_);
    v("freezeRotationY", freezeRotationY_);
    v("freezeRotationZ", freezeRotationZ_);
  }
  // Values were written past the setters (scene files, prefab copies).
  void FieldsChanged();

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
  // Parked at rest (see Simulation::Park), its object moved or changed layer.
  void OnWake() override;

 private:
  friend class physics_internal::Simulation;
  // With its settings applied; ReadyCore also notes that the body is being used.
  physics_internal::RigidbodyCore* ReadCore() const;
  physics_internal::RigidbodyCore* ReadyCore() const;
  physics_internal::RigidbodyCore* PushableCore(const glm::vec3& value, const char* what) const;
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;  // set again every frame by some callers: no change to look at
    field = value;
    FieldsChanged();
  }

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotationX_ = false;
  bool freezeRotationY_ = false;
  bool freezeRotationZ_ = false;
  std::unique_ptr<physics_internal::RigidbodyCore> core_;
};

}  // namespace engine
