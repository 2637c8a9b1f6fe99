#pragma once
#include <DetourCrowd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/crowd_step_plan.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

// The obstacle avoidance every crowd uses (its set-up 0).
dtObstacleAvoidanceParams AvoidanceSampling();

// "(x, y, z)" to two decimals, for log lines.
std::string NavPoint(const glm::vec3& p);

struct CrowdFree {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// An agent's place in its crowd.
struct CrowdMember {
  NavMeshAgent* agent = nullptr;  // null: a free index
  bool wasStopped = false;        // its isStopped of the last frame
  float blockedFor = 0;           // seconds it has wanted to walk and barely moved
  float passingFor = 0;           // seconds left of walking through its neighbours
};

// One scene's marked objects, the mesh built from them and the crowd on it.
struct NavScene {
  int id = 0;
  const Scene* scene = nullptr;
  std::vector<const NavMeshSource*> sources;
  bool dirty = true;
  std::shared_ptr<nav_internal::NavMesh> mesh;
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  std::vector<CrowdMember> members;  // by crowd index
  int memberCount = 0;
  int span = 0;  // the members from here on are all free indices
  // Kept between steps so a step allocates nothing.
  std::vector<nav_internal::CrowdPlace> places;
  nav_internal::CrowdStepPlan plan;
};

struct NavigationWorld::State {
  std::vector<std::unique_ptr<NavScene>> scenes;
  std::vector<NavMeshAgent*> waiting;  // enabled, in no crowd yet
  // The last meshes built, newest last: a scene loaded again, or another
  // level on the same ground, takes its mesh from here.
  std::vector<std::shared_ptr<nav_internal::NavMesh>> kept;
  int builds = 0;
  int nextSceneId = 1;

  NavScene* SceneById(int id) const;
  NavScene& SceneFor(const Scene* scene);
  void RefreshScene(NavScene& s, const NavBuildSettings& settings);
  std::shared_ptr<nav_internal::NavMesh> MeshFor(const NavInput& input, const NavBuildSettings& settings,
                                                 const std::string& sceneName);

  // ---- agents (nav_crowd.cpp) ----
  void ResetCrowd(NavScene& s, int capacity);
  bool Join(NavScene& s, NavMeshAgent& agent, const glm::vec3& at);
  void Leave(NavMeshAgent& agent);
  void AttachWaiting();
  bool TryAttach(NavMeshAgent& agent);
  NavScene* CrowdOf(const NavMeshAgent& agent) const;
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
  bool RequestTarget(NavMeshAgent& agent, const glm::vec3& goal);
  void StepScene(NavScene& s, float delta);
  void PushAgent(NavScene& s, int index);
  void PullAgent(NavScene& s, int index, float delta);
  bool GatherPlaces(NavScene& s) const;
  void NoteBlocked(const NavScene& s, CrowdMember& m, const NavMeshAgent& agent, const dtCrowdAgent& ag, float delta);
  float Remaining(const NavMeshAgent& agent) const;
};

}  // namespace engine
