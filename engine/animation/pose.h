#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace engine {

// The local placement of one animated part.
struct PartPose {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
};

// A part's placement when bound, with its euler angles for clips that turn only some axes.
struct RestPose {
  PartPose pose;
  glm::vec3 euler{0};
  // The turn about each axis (x, y, z) by `euler`, worked out once, so that a
  // clip turning one axis computes only that axis's turn each frame.
  glm::quat turns[3] = {glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, 0)};
  uint8_t stillAxes = 7;  // one bit per axis whose rest angle is 0: no turn

  static RestPose Of(const PartPose& pose, const glm::vec3& euler);
};

// The pose of `clip` at `time` (seconds into the clip): the rest pose with the
// clip's channels laid over it. `out` has one entry per rest pose; `segments`
// one remembered key per track of the clip (see AnimationCurve::Evaluate).
void SampleClip(const CompiledClip& clip, float time, const std::vector<RestPose>& rest, std::vector<PartPose>& out,
                int* segments);

// `from` moved towards `to` by `weight` (0..1), in place.
void BlendPoses(std::vector<PartPose>& from, const std::vector<PartPose>& to, float weight);

}  // namespace engine
