#include "engine/render/mesh_cache.h"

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
  meshes_.push_back(std::make_unique<MeshData>(GenerateMesh(description)));
  const int id = static_cast<int>(meshes_.size()) - 1;
  ids_.emplace(std::move(key), id);
  return id;
}

}  // namespace engine
