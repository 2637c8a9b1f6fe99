#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/host_system.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
struct Ray;

// The host's physics (Bullet underneath). Each fixed step it pushes the
// placement of static and kinematic bodies and triggers that moved, steps,
// writes dynamic bodies back to their objects, then calls the listeners with
// what started or stopped touching. Queries see colliders added this frame.
class PhysicsWorld final : public HostSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  static PhysicsWorld& Ensure(Host& host);
  static PhysicsWorld* Find(const Host& host);

  void OnFixedStep(Host& host, float fixedDelta) override;
  void OnObjectDestroyed(Host& host, SceneObject& object) override;
  // One step of `delta` seconds, as OnFixedStep does.
  void Simulate(float delta);
  // Pushes every object's placement now (after moving things by hand before a query).
  void SyncTransforms();

  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // Whether colliders on layers a and b meet; all pairs do at first.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // ---- queries (nearest hit into `hit`, when given) ----
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask = kAllLayers,
               RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Include);
  bool Raycast(const Ray& ray, float maxDistance, int layerMask = kAllLayers, RaycastHit* hit = nullptr,
               QueryTriggers triggers = QueryTriggers::Include);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
  // A sphere of `radius` swept from `origin`; colliders it already overlaps at
  // the start are not reported.
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                  int layerMask = kAllLayers, RaycastHit* hit = nullptr,
                  QueryTriggers triggers = QueryTriggers::Include);
  std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance, int layerMask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Include);
  // Colliders touching or inside the sphere.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Include);

  // ---- debugging ----
  // Objects in the physics world: bodies, static colliders and triggers.
  size_t BodyCount();
  // Pairs of solid colliders touching after the last step.
  size_t ContactCount() const;
  // Pairs of a trigger and a collider inside it after the last step.
  size_t TriggerOverlapCount() const;

  struct State;

 private:
  friend class Collider;
  friend class Rigidbody;
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void DeliverEvents();

  std::unique_ptr<State> state_;
};

// The current host's physics world, added on first use.
PhysicsWorld& Physics();

}  // namespace engine
