/*
 * Copies meshes from MeshCache into GL buffers the first time they are bound and prepares them for
 * instanced drawing. Bind calls Upload, which fills the mesh's slot in entries_ once, then aims
 * the per-instance attributes at the caller's buffer. The vertex array remembers the fixed state
 * (vertex layout, index buffer, divisors), so later calls set only the instance pointers. A GL
 * context must be current throughout, the destructor included.
 */
#include "engine/render/gl/gpu_meshes.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/gl/shader_sources.h"
#include "engine/render/mesh_batches.h"
#include "engine/render/mesh_cache.h"

namespace engine::gl {
namespace {

// With a buffer bound to GL_ARRAY_BUFFER, GL takes the pointer argument as a byte offset into it.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

void VertexAttribute(unsigned location, int count, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offset));
}

}  // namespace

GpuMeshes::~GpuMeshes() {
  for (const Entry& e : entries_) {
    if (!e.vertexArray) continue;
    glDeleteVertexArrays(1, &e.vertexArray);
    glDeleteBuffers(1, &e.vertices);
    glDeleteBuffers(1, &e.indices);
  }
}

GpuMeshes::Entry& GpuMeshes::Upload(int meshId) {
  // The id is used directly as an index, so it must not be negative. Growing may move the entries,
  // so a returned reference holds only until the next Upload.
  if (static_cast<size_t>(meshId) >= entries_.size()) entries_.resize(static_cast<size_t>(meshId) + 1);
  Entry& e = entries_[static_cast<size_t>(meshId)];
  if (e.vertexArray) return e;
  const MeshData& mesh = MeshCache::Instance().Get(meshId);
  glGenVertexArrays(1, &e.vertexArray);
  glBindVertexArray(e.vertexArray);
  glGenBuffers(1, &e.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  VertexAttribute(shaders::kPosition, 3, offsetof(MeshVertex, position));
  VertexAttribute(shaders::kNormal, 3, offsetof(MeshVertex, normal));
  VertexAttribute(shaders::kUv, 2, offsetof(MeshVertex, uv));
  glGenBuffers(1, &e.indices);
  // The index buffer binding is part of the vertex array, so that array must already be bound
  // here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  // Locations 3 to 10 advance once per instance; their pointers are left for Bind to set.
  for (unsigned i = shaders::kModel0; i <= shaders::kUvRect; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  e.indexCount = static_cast<int>(mesh.indices.size());
  return e;
}

int GpuMeshes::Bind(int meshId, unsigned instanceBuffer, size_t instanceOffset) {
  const Entry& e = Upload(meshId);
  glBindVertexArray(e.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // A matrix takes four locations, one per column: column 2 goes to location 5, 32 bytes into the
  // model.
  for (unsigned column = 0; column < 4; ++column)
    glVertexAttribPointer(shaders::kModel0 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(instanceOffset + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(instanceOffset + offsetof(MeshInstance, color)));
  glVertexAttribPointer(shaders::kEmission, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(instanceOffset + offsetof(MeshInstance, emission)));
  glVertexAttribPointer(shaders::kParams, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(instanceOffset + offsetof(MeshInstance, params)));
  glVertexAttribPointer(shaders::kUvRect, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(instanceOffset + offsetof(MeshInstance, uvRect)));
  // The vertex array stays bound for the caller's draw, which must use GL_UNSIGNED_INT because the
  // indices are uint32_t.
  return e.indexCount;
}

}  // namespace engine::gl
