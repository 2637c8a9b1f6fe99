#pragma once
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_description.h"

namespace engine {

// Builds the mesh a description names, with unit normals and uvs. Sizes and
// segment counts are clamped to buildable values first (MeshDescription::Sanitized).
MeshData GenerateMesh(const MeshDescription& description);

}  // namespace engine
