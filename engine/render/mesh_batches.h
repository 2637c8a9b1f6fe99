#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class MeshRenderer;
struct FrameView;

// One drawn copy of a mesh, as the instanced shaders read it.
struct MeshInstance {
  glm::mat4 model{1};
  glm::vec4 color{1};
  glm::vec4 emission{0};         // rgb; w: receives shadows (outlines: their colour)
  glm::vec4 params{1, 0, 0, 0};  // x: ring arc 0..1, y: outline width
  glm::vec4 uvRect{0, 0, 1, 1};
};

enum class SurfaceMode : int { Lit = 0, Unlit = 1, Ring = 2 };

// Instances sharing mesh, shading and texture, drawn with one call.
struct MeshBatch {
  int mesh = 0;
  SurfaceMode mode = SurfaceMode::Lit;
  int image = 0;
  int first = 0;  // into MeshBatches::instances
  int count = 0;
};

struct TransparentMesh {
  int mesh = 0;
  int image = 0;
  MeshInstance instance;
  float distance = 0;  // from the camera, for back-to-front order
};

// A frame's meshes, culled to the view (and casters to the shadow volume).
struct MeshBatches {
  std::vector<MeshInstance> instances;  // every batch's instances, each batch contiguous
  std::vector<MeshBatch> opaque, casters, outlines;
  std::vector<TransparentMesh> transparent;
  int visible = 0;
  int culled = 0;
  void Clear();
};

// Sorts the renderers into batches; no GL. Renderers on layers the camera
// does not draw and those outside its view are left out.
void CollectMeshBatches(const std::vector<MeshRenderer*>& renderers, const FrameView& view, MeshBatches& out);

// True when a sphere is at least partly inside the volume a view-projection matrix sees.
bool SphereInView(const glm::mat4& viewProjection, const glm::vec3& centre, float radius);

}  // namespace engine
