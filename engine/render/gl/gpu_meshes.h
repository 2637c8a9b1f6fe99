#pragma once
#include <cstddef>
#include <vector>

namespace engine::gl {

// GL copies of MeshCache meshes: one vertex array per mesh whose per-instance
// attributes read from a shared instance buffer at an offset given per draw.
class GpuMeshes {
 public:
  ~GpuMeshes();
  // Binds the mesh's vertex array and points its instance attributes at
  // `instanceBuffer` from `instanceOffset` bytes; returns the index count.
  int Bind(int meshId, unsigned instanceBuffer, size_t instanceOffset);

 private:
  struct Entry {
    unsigned vertexArray = 0, vertices = 0, indices = 0;
    int indexCount = 0;
  };
  Entry& Upload(int meshId);
  std::vector<Entry> entries_;
};

}  // namespace engine::gl
