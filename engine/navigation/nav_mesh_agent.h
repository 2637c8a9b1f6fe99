#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class NavigationWorld;

// Walks its object over the navigation mesh of its scene (the crowd of that
// scene: agents steer round each other). The crowd moves the object's
// transform once a frame and turns it towards its velocity at
// `angularSpeed`. Moving the transform by hand places the agent there, on
// the mesh. Disabling the component takes the agent out of the crowd;
// enabling it puts it back where its object stands.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // units per second at most
  float angularSpeed = 360;    // degrees per second at most
  float acceleration = 8;      // units per second squared at most
  float stoppingDistance = 0;  // the agent stops this far from its destination
  float radius = 0.4f;
  float height = 1.8f;
  // 0 is the most important; the less important of two agents gives way more.
  int avoidancePriority = 50;
  bool isStopped = false;  // true holds the agent where it is; false resumes its path

  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
    v("angularSpeed", angularSpeed);
    v("acceleration", acceleration);
    v("stoppingDistance", stoppingDistance);
    v("radius", radius);
    v("height", height);
    v("avoidancePriority", avoidancePriority);
    v("isStopped", isStopped);
  }

  // Walks to the point of the mesh nearest `target`; false (and no change)
  // when no point of the mesh is near it, or the agent is disabled. A goal
  // the agent cannot reach is said once in the log, and the agent stands.
  // An agent waiting for a mesh keeps the goal and walks once it has one.
  bool SetDestination(glm::vec3 target);
  // Forgets the destination; the agent slows to a stop.
  void ResetPath();
  // The point walked to: the destination as clamped onto the mesh.
  glm::vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  // Along the path, from where the agent stands to its destination; 0 with no path.
  float remainingDistance() const;
  // True until the crowd has planned the path to the last destination set.
  bool pathPending() const;
  glm::vec3 velocity() const;
  // Puts the agent at the mesh point nearest `position` at once, keeping its
  // destination; false (and no move) when no point of the mesh is near.
  bool Warp(glm::vec3 position);
  // Whether the agent stands on a navigation mesh and takes part in a crowd.
  bool isOnNavMesh() const;

  bool IsStopped() const { return isStopped; }
  void SetStopped(bool stopped) { isStopped = stopped; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  glm::vec3 requested_{0};    // the last destination asked for
  glm::vec3 destination_{0};  // the same, on the mesh
  bool hasPath_ = false;      // walking, or waiting for a mesh to walk on
  glm::vec3 toldGoal_{0};     // the unreachable goal last said in the log
  bool unreachableTold_ = false;
  // Where the crowd keeps it: the id of the scene whose crowd it is in and
  // its index there; -1 while in no crowd.
  int crowdScene_ = -1;
  int crowdIndex_ = -1;
  glm::vec3 placed_{0};  // where the crowd last put the transform
};

}  // namespace engine
