/*
 * Builds each distinct mesh once and hands out its index in a list that only grows.
 */
#include "engine/render/mesh_cache.h"

#include <algorithm>

#include "engine/render/mesh_generator.h"

namespace engine {

MeshCache& MeshCache::Instance() {
  static MeshCache cache;
  return cache;
}

int MeshCache::Find(const MeshDescription& description) {
  std::string key = description.Key();
  auto it = ids_.find(key);
  if (it != ids_.end()) return it->second;
  // The data sits behind a pointer, so references from Get stay valid while the list grows.
  meshes_.push_back({description.Sanitized(), std::make_unique<MeshData>(GenerateMesh(description)), -1});
  const int id = static_cast<int>(meshes_.size()) - 1;
  ids_.emplace(std::move(key), id);
  return id;
}

int MeshCache::ShadowProxy(int id) {
  if (meshes_[static_cast<size_t>(id)].shadowProxy >= 0) return meshes_[static_cast<size_t>(id)].shadowProxy;
  MeshDescription coarse = meshes_[static_cast<size_t>(id)].description;
  switch (coarse.kind) {
    case MeshKind::RoundedBox: coarse.segments = 1; break;
    case MeshKind::Sphere:
    case MeshKind::Cylinder:
    case MeshKind::Cone:
    case MeshKind::Capsule:
    // Half as many segments, but no fewer than 8: 32 becomes 16, and 12 becomes 8.
    case MeshKind::Torus: coarse.segments = std::max(8, coarse.segments / 2); break;
    default: break;
  }
  // A mesh that is already this coarse is its own proxy; -1 means not worked out yet.
  const int proxy = coarse == meshes_[static_cast<size_t>(id)].description ? id : Find(coarse);
  meshes_[static_cast<size_t>(id)].shadowProxy = proxy;  // after Find, which may have grown the list
  return proxy;
}

}  // namespace engine
