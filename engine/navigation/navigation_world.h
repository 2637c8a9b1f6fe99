#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/host_system.h"
#include "engine/navigation/nav_build_settings.h"
#include "engine/render/world_overlay.h"

namespace engine {

class NavMeshAgent;
class NavMeshSource;
class Scene;

// The host's navigation (Recast and DetourCrowd underneath): a mesh and a
// crowd per scene that has ground marked walkable. A scene's mesh is built
// from its marked objects when it is first needed after they changed, and
// only when their geometry differs from every mesh kept: loading the same
// level again reuses its mesh. The crowd steps once a frame after the
// routines, so the destinations set by this frame's updates and routines are
// walked towards this frame, and late updates (cameras, labels) see where the
// agents now stand.
class NavigationWorld final : public HostSystem, public WorldOverlaySource {
 public:
  NavigationWorld();
  ~NavigationWorld() override;

  static NavigationWorld& Ensure(Host& host);
  static NavigationWorld* Find(const Host& host);

  // What new meshes are built for; a change applies at the next rebuild.
  NavBuildSettings settings;
  // Draws the meshes and the agents' paths over the world (a developer's view).
  bool showOverlay = false;

  void OnAfterRoutines(Host& host) override;
  void AppendOverlay(const FrameView& view, QuadList& out) override;
  // One crowd step of `delta` seconds, as the frame does.
  void Step(float delta);

  // Brings every scene's mesh up to date with its marked objects now.
  void Refresh();
  // After moving or resizing marked objects of `scene` by hand.
  void MarkChanged(const Scene* scene);
  bool HasMesh(const Scene* scene) const;
  int PolygonCount(const Scene* scene) const;
  // How many meshes Recast has built in this host's life (reused ones not counted).
  int BuildCount() const;
  // The point of any mesh nearest `position`, no farther than `maxDistance`
  // along each axis; false when there is none.
  bool SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& hit) const;
  // Agents in a crowd, and agents enabled but waiting for a mesh near them.
  int CrowdAgentCount() const;
  int WaitingAgentCount() const;

  struct State;

 private:
  friend class NavMeshAgent;
  friend class NavMeshSource;
  void Add(NavMeshSource& source);
  void Remove(NavMeshSource& source);
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);

  std::unique_ptr<State> state_;
};

// The current host's navigation, added on first use.
NavigationWorld& Navigation();

}  // namespace engine
