#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/mesh_description.h"

namespace engine {

// Generated meshes, one per distinct description, kept for the whole process
// like the pictures of the ImageLibrary (meshes never change once built).
// Ids are stable and index the renderer's GPU copies.
class MeshCache {
 public:
  static MeshCache& Instance();

  // Builds the mesh the first time a description is asked for.
  int Find(const MeshDescription& description);
  const MeshData& Get(int id) const { return *meshes_[static_cast<size_t>(id)]; }
  int Count() const { return static_cast<int>(meshes_.size()); }

 private:
  MeshCache() = default;
  std::vector<std::unique_ptr<MeshData>> meshes_;
  std::unordered_map<std::string, int> ids_;
};

}  // namespace engine
