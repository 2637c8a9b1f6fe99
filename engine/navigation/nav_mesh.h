#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_input.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::nav_internal {

using PolyRef = unsigned int;

// One built navigation mesh (Detour) with a query object over it. Shared by
// every scene whose input hashes the same.
class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Null, with the reason in `error`, when the input has no ground or Recast fails.
  static std::shared_ptr<NavMesh> Build(const NavInput& input, const NavBuildSettings& settings, std::string& error);

  dtNavMesh& Detour() const { return *mesh_; }
  dtNavMeshQuery& Query() const { return *query_; }
  const dtQueryFilter& Filter() const;
  uint64_t InputHash() const { return inputHash_; }
  int PolygonCount() const { return polygons_; }

  // The point of the mesh nearest `p` within `reach` (half extents of a box); false when none.
  bool Nearest(const glm::vec3& p, const glm::vec3& reach, glm::vec3& point, PolyRef& ref) const;
  // The polygons of the mesh as outlines (world points), for drawing.
  std::vector<std::vector<glm::vec3>> Outlines() const;

 private:
  NavMesh();
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  uint64_t inputHash_ = 0;
  int polygons_ = 0;
};

}  // namespace engine::nav_internal
