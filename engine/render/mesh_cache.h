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
  const MeshData& Get(int id) const { return *meshes_[static_cast<size_t>(id)].data; }
  int Count() const { return static_cast<int>(meshes_.size()); }
  // A coarser stand-in for the shadow pass: its vertices lie on the original's
  // surface and its faces inside it, so it casts the same shadow without
  // shading the original itself, at a fraction of the vertices.
  int ShadowProxy(int id);

 private:
  MeshCache() = default;
  struct Entry {
    MeshDescription description;
    std::unique_ptr<MeshData> data;
    int shadowProxy = -1;
  };
  std::vector<Entry> meshes_;
  std::unordered_map<std::string, int> ids_;
};

}  // namespace engine
