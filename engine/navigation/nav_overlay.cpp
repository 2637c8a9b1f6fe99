// The developer's view of navigation: each mesh's polygons as a tinted
// film just over the ground with their edges, and each walking agent's way
// to its destination.
#include <DetourCrowd.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_world_state.h"
#include "engine/render/frame_view.h"
#include "engine/render/quad_list.h"

namespace engine {
namespace {

constexpr float kLift = 0.06f;  // over the floor tiles, so the film is not hidden by them
const glm::vec4 kFill{0.1f, 0.75f, 1.0f, 0.28f};
const glm::vec4 kEdge{0.0f, 0.35f, 0.6f, 0.8f};
const glm::vec4 kPath{1.0f, 0.85f, 0.1f, 0.95f};
const glm::vec4 kGoal{1.0f, 0.3f, 0.2f, 0.95f};

QuadVertex At(const glm::vec3& p, const glm::vec4& color) {
  QuadVertex v;
  v.position = p + glm::vec3(0, kLift, 0);
  v.color = color;
  return v;
}

// A flat ribbon from a to b, `width` across, lying in the ground's plane.
void Line(QuadList& out, const glm::vec3& a, const glm::vec3& b, float width, const glm::vec4& color) {
  glm::vec3 along = b - a;
  along.y = 0;
  if (glm::dot(along, along) < 1e-8f) return;
  const glm::vec3 side = glm::normalize(glm::vec3(-along.z, 0, along.x)) * (width / 2);
  out.AddQuad(At(a - side, color), At(b - side, color), At(b + side, color), At(a + side, color));
}

void Polygon(QuadList& out, const std::vector<glm::vec3>& outline) {
  if (outline.size() < 3) return;
  std::vector<QuadVertex> corners;
  for (const glm::vec3& p : outline) corners.push_back(At(p, kFill));
  const uint32_t first = out.AddVertices(corners.data(), corners.size());
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    out.AddIndex(first);
    out.AddIndex(first + i);
    out.AddIndex(first + i + 1);
  }
  for (size_t i = 0; i < outline.size(); ++i) Line(out, outline[i], outline[(i + 1) % outline.size()], 0.04f, kEdge);
}

void AgentWay(QuadList& out, const dtCrowdAgent& ag, const glm::vec3& goal) {
  glm::vec3 from(ag.npos[0], ag.npos[1], ag.npos[2]);
  for (int i = 0; i < ag.ncorners; ++i) {
    const glm::vec3 corner(ag.cornerVerts[i * 3], ag.cornerVerts[i * 3 + 1], ag.cornerVerts[i * 3 + 2]);
    Line(out, from, corner, 0.08f, kPath);
    from = corner;
  }
  Line(out, from, goal, 0.03f, kPath);  // beyond the corners the crowd steers by: straight, thinner
  const glm::vec3 x(0.25f, 0, 0), z(0, 0, 0.25f);
  Line(out, goal - x - z, goal + x + z, 0.08f, kGoal);
  Line(out, goal - x + z, goal + x - z, 0.08f, kGoal);
}

}  // namespace

void NavigationWorld::AppendOverlay(const FrameView&, QuadList& out) {
  if (!showOverlay) return;
  out.Use(0, QuadBlend::Alpha);
  for (const auto& s : state_->scenes) {
    if (!s->mesh) continue;
    for (const auto& outline : s->mesh->Outlines()) Polygon(out, outline);
    for (size_t i = 0; i < s->members.size(); ++i) {
      const NavMeshAgent* agent = s->members[i].agent;
      if (agent && agent->hasPath()) AgentWay(out, *s->crowd->getAgent(static_cast<int>(i)), agent->destination());
    }
  }
}

}  // namespace engine
