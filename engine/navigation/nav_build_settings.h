#pragma once

namespace engine {

// How finely the ground is sampled and the agent the mesh is made for: the
// mesh keeps `agentRadius` away from walls and obstacles, leaves out places
// lower than `agentHeight`, and joins steps up to `agentClimb`.
struct NavBuildSettings {
  float cellSize = 0.15f;  // horizontal sample, world units
  float cellHeight = 0.1f;
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;
  float maxSlope = 45;  // degrees
};

}  // namespace engine
