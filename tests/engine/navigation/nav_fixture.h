#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/host.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "host_fixture.h"

namespace nav_test {

// Ground and things in the way made of solid boxes, and agents standing on them.
class NavTest : public HostTest {
 protected:
  engine::NavigationWorld& World() { return engine::Navigation(); }

  // A slab whose top is at y = 0, centred at `centre` (its y ignored).
  engine::SceneObject* Floor(glm::vec3 centre, glm::vec2 size, const std::string& name = "Floor") {
    return Marked(name, {centre.x, -0.1f, centre.z}, {size.x, 0.2f, size.y}, engine::NavArea::Walkable);
  }
  // A box standing on the floor.
  engine::SceneObject* Obstacle(glm::vec3 centre, glm::vec3 size, const std::string& name = "Obstacle") {
    return Marked(name, {centre.x, size.y / 2, centre.z}, size, engine::NavArea::Obstacle);
  }
  engine::SceneObject* Marked(const std::string& name, glm::vec3 at, glm::vec3 size, engine::NavArea area) {
    engine::SceneObject* o = host.CreateObject(name);
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    o->AddComponent<engine::NavMeshSource>()->area = area;
    return o;
  }

  engine::NavMeshAgent* Agent(const std::string& name, glm::vec3 at) {
    engine::SceneObject* o = host.CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o->AddComponent<engine::NavMeshAgent>();
  }

  static glm::vec3 At(const engine::NavMeshAgent* a) { return a->GetTransform().Position(); }
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

  // Frames until the agent is within `near` of `goal` (flat distance) or `seconds` pass; the time taken.
  double WalkUntilNear(const engine::NavMeshAgent* a, glm::vec3 goal, float near, double seconds) {
    const double start = Now();
    while (Now() - start < seconds && Flat(At(a), goal) > near) Frames(1);
    return Now() - start;
  }
};

}  // namespace nav_test
