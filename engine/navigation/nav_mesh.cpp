/*
 * Builds a single-tile Detour navigation mesh from ground triangles and obstacle outlines, and
 * answers nearest-point and outline queries on it. Build derives one grid configuration and passes
 * it with one RecastParts through rasterizing, obstacle cutting, erosion, regions, contours and
 * polygons. A step reads what earlier ones left there, so their order is fixed. The result is
 * copied into a Detour tile, which the NavMesh owns together with its query. A failing step leaves
 * its reason in the error string and Build returns null.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>

namespace engine::nav_internal {
namespace {

constexpr unsigned short kWalkFlag = 1;
// Detour refuses tiles whose polygons allow more than six vertices, so this cannot be raised.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kQueryNodes = 4096;

// Recast's intermediate products, freed together.
struct RecastParts {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

rcConfig ConfigFor(const NavInput& input, const NavBuildSettings& s) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so whole cells never allow more than the
  // settings do. With cells 0.5 high, an agent 1.8 tall needs 4 cells, and a climb of 0.4 becomes
  // 0.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  c.maxEdgeLen = static_cast<int>(12 / s.cellSize);
  c.maxSimplificationError = 1.3f;
  c.minRegionArea = 8 * 8;  // islands smaller than this many cells are dropped
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = kMaxVertsPerPoly;
  c.detailSampleDist = s.cellSize * 6;
  c.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(input.vertices.data(), static_cast<int>(input.vertices.size() / 3), c.bmin, c.bmax);
  c.bmax[1] += s.agentHeight;  // room above the highest ground
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

bool Rasterize(rcContext& ctx, const NavInput& input, const rcConfig& c, RecastParts& r) {
  const int vertexCount = static_cast<int>(input.vertices.size() / 3);
  const int triangleCount = static_cast<int>(input.triangles.size() / 3);
  if (!rcCreateHeightfield(&ctx, *r.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
  // Triangles start as not walkable and rcMarkWalkableTriangles raises those within the slope
  // limit, judged by their upward normal. Steeper or downward-facing ones are still rasterized, so
  // they shape the height field without being ground.
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, input.vertices.data(), vertexCount, input.triangles.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, input.vertices.data(), vertexCount, input.triangles.data(), areas.data(),
                            triangleCount, *r.solid, c.walkableClimb))
    return false;
  // This may turn low obstacles walkable, so it runs before the ledge and headroom filters, which
  // can still strike such spans out.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *r.solid);
  return rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *r.solid, *r.compact);
}

// Obstacles are cut out of the ground before it is shrunk by the agent's
// radius, so the shrinking also keeps agents that far from them.
void CutObstacles(rcContext& ctx, const NavInput& input, const NavBuildSettings& s, RecastParts& r) {
  std::vector<float> outline;
  for (const NavObstacle& o : input.obstacles) {
    if (o.outline.size() < 3) continue;
    outline.clear();
    for (const glm::vec2& p : o.outline) outline.insert(outline.end(), {p.x, o.minY, p.y});
    // With an agent height of 1.8, a box from 1 to 2 cuts ground between -0.8 and 2, so a floor at
    // 0 goes; raised to start at 2.5, it cuts from 0.7 up and the floor stays.
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(o.outline.size()), o.minY - s.agentHeight, o.maxY,
                         RC_NULL_AREA, *r.compact);
  }
}

bool BuildPolygons(rcContext& ctx, const NavInput& input, const NavBuildSettings& s, const rcConfig& c, RecastParts& r,
                   std::string& error) {
  if (!Rasterize(ctx, input, c, r)) return error = "the ground could not be sampled", false;
  CutObstacles(ctx, input, s, r);
  // Erosion has to come before the distance field, and the regions are grown from that field. The
  // border is 0 because the whole mesh is one tile.
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *r.compact) || !rcBuildDistanceField(&ctx, *r.compact) ||
      !rcBuildRegions(&ctx, *r.compact, 0, c.minRegionArea, c.mergeRegionArea))
    return error = "the walkable regions could not be found", false;
  if (!rcBuildContours(&ctx, *r.compact, c.maxSimplificationError, c.maxEdgeLen, *r.contours) ||
      !rcBuildPolyMesh(&ctx, *r.contours, c.maxVertsPerPoly, *r.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, c.detailSampleDist, c.detailSampleMaxError, *r.detail))
    return error = "the walkable outlines could not be made into polygons", false;
  if (r.polys->npolys == 0) return error = "no ground is left to walk on once obstacles are cut out", false;
  // Polygons hold 16-bit vertex indices, with 0xffff kept to mark an empty slot.
  if (r.polys->nverts >= 0xffff) return error = "the mesh has too many vertices for one tile", false;
  for (int i = 0; i < r.polys->npolys; ++i) r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  return true;
}

// Borrows the arrays in `r` without copying, so they must live until dtCreateNavMeshData has run.
// The agent's sizes go in as world units here, not as cells.
dtNavMeshCreateParams DetourParams(const RecastParts& r, const NavBuildSettings& s, const rcConfig& c) {
  dtNavMeshCreateParams p{};
  p.verts = r.polys->verts;
  p.vertCount = r.polys->nverts;
  p.polys = r.polys->polys;
  p.polyAreas = r.polys->areas;
  p.polyFlags = r.polys->flags;
  p.polyCount = r.polys->npolys;
  p.nvp = r.polys->nvp;
  p.detailMeshes = r.detail->meshes;
  p.detailVerts = r.detail->verts;
  p.detailVertsCount = r.detail->nverts;
  p.detailTris = r.detail->tris;
  p.detailTriCount = r.detail->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, r.polys->bmin);
  rcVcopy(p.bmax, r.polys->bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  return p;
}

}  // namespace

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
  // Must match the flag BuildPolygons gives walkable polygons; queries using this filter pass over
  // a polygon whose flags are 0.
  filter_->setIncludeFlags(kWalkFlag);
  filter_->setExcludeFlags(0);
}

// The query points into the mesh, so it goes first. Either may be null when Build gave up halfway.
NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

const dtQueryFilter& NavMesh::Filter() const { return *filter_; }

std::shared_ptr<NavMesh> NavMesh::Build(const NavInput& input, const NavBuildSettings& settings, std::string& error) {
  if (!input.HasGround()) return error = "nothing is marked walkable", nullptr;
  rcContext ctx(false);
  const rcConfig config = ConfigFor(input, settings);
  RecastParts parts;
  if (!BuildPolygons(ctx, input, settings, config, parts, error)) return nullptr;
  dtNavMeshCreateParams params = DetourParams(parts, settings, config);
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return error = "Detour refused the polygons", nullptr;
  std::shared_ptr<NavMesh> mesh(new NavMesh());
  mesh->mesh_ = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the buffer to the mesh on success; on failure it is still owned here
  // and freed by hand.
  if (dtStatusFailed(mesh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return error = "Detour could not load the mesh", nullptr;
  }
  mesh->query_ = dtAllocNavMeshQuery();
  if (dtStatusFailed(mesh->query_->init(mesh->mesh_, kQueryNodes))) return error = "no room for path search", nullptr;
  mesh->inputHash_ = input.Hash();
  mesh->polygons_ = parts.polys->npolys;
  return mesh;
}

// On false `ref` is 0, but `point` may already have been overwritten with a rejected point. The
// test is per axis: with a reach of 5, an offset of (4, 4, 4) passes though it is almost 7 long,
// and (6, 0, 0) fails.
bool NavMesh::Nearest(const glm::vec3& p, const glm::vec3& reach, glm::vec3& point, PolyRef& ref) const {
  ref = 0;
  const float centre[3] = {p.x, p.y, p.z};
  const float extents[3] = {reach.x, reach.y, reach.z};
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(centre, extents, filter_.get(), &ref, nearest)) || ref == 0) return false;
  point = glm::vec3(nearest[0], nearest[1], nearest[2]);
  // Detour picks among the polygons whose bounds meet the box; the point
  // found on them may still lie outside it.
  const glm::vec3 off = glm::abs(point - p);
  if (off.x > reach.x || off.y > reach.y || off.z > reach.z) return ref = 0, false;
  return true;
}

std::vector<std::vector<glm::vec3>> NavMesh::Outlines() const {
  std::vector<std::vector<glm::vec3>> out;
  const dtNavMesh& mesh = *mesh_;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // The tile array may hold unused slots, which have no header.
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      std::vector<glm::vec3>& outline = out.emplace_back();
      for (int v = 0; v < poly.vertCount; ++v) {
        const float* at = &tile->verts[poly.verts[v] * 3];
        outline.emplace_back(at[0], at[1], at[2]);
      }
    }
  }
  return out;
}

}  // namespace engine::nav_internal
