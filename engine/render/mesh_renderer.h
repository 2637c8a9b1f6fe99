#pragma once
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh_description.h"

namespace engine {

// Draws a procedural mesh with its own material instance.
class MeshRenderer : public Component {
 public:
  MeshDescription mesh;
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;

  Material& GetMaterial() { return material; }
  const Material& GetMaterial() const { return material; }
  void SetMaterial(const Material& m) { material = m; }

  // The MeshCache id of `mesh`, looked up again only when the description changed.
  int MeshId() const;
  // A sphere holding the mesh placed by `localToWorld` (the object's matrix).
  void BoundingSphere(const glm::mat4& localToWorld, glm::vec3& centre, float& radius) const;

  template <class V>
  void Reflect(V& v) {
    v("mesh", mesh);
    v("material", material);
    v("castShadows", castShadows);
    v("receiveShadows", receiveShadows);
  }

 private:
  mutable MeshDescription cachedFor_;
  mutable int meshId_ = -1;
};

}  // namespace engine
