#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

// Layer masks have one bit per layer (0–31); every layer by default.
inline constexpr int kAllLayers = -1;
inline constexpr int kLayerCount = 32;
inline constexpr int LayerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }

// Whether a query reports trigger colliders. They do by default, as in common engines.
enum class QueryTriggers { Include, Ignore };

// One hit of a ray or sphere cast. The pointers name live components for the
// current call; keep a Handle to refer to them later.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0};   // on the surface hit
  glm::vec3 normal{0};  // of that surface, pointing back towards the caster
  float distance = 0;   // along the cast from its origin
  Rigidbody* GetRigidbody() const;
};

// What a listener learns when its collider starts touching another one.
struct Collision {
  Collider* collider = nullptr;    // the other collider; never null in a callback
  Rigidbody* rigidbody = nullptr;  // the body the other collider belongs to; null when it is static
  glm::vec3 point{0};              // between the two surfaces
  glm::vec3 normal{0};             // from the other collider towards this one
  glm::vec3 relativeVelocity{0};   // the other's velocity minus this one's, as they met
};

}  // namespace engine
