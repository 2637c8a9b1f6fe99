#include "engine/animation/pose.h"

#include "engine/core/transform.h"

namespace engine {
namespace {

// One factor of a part's rotation: the clip's angle when it sets the axis,
// else the rest turn; false for a rest turn of none, which the product skips.
bool Factor(const RestPose& rest, const glm::vec3& euler, uint8_t turnedAxes, int axis, glm::quat& factor) {
  if ((turnedAxes >> axis) & 1) return factor = AxisTurn(axis, euler[axis]), true;
  if ((rest.stillAxes >> axis) & 1) return false;
  return factor = rest.turns[axis], true;
}

// The part's euler angles as one rotation, multiplied y, x, z as QuatFromEuler
// does. Leaving out a factor of none changes no value (at most a zero's sign).
glm::quat Turn(const RestPose& rest, const glm::vec3& euler, uint8_t turnedAxes) {
  // Most parts turn about one axis and rest at 0 about the others: one factor.
  if ((turnedAxes | rest.stillAxes) == 7) {
    if (turnedAxes == 1) return AxisTurn(0, euler.x);
    if (turnedAxes == 2) return AxisTurn(1, euler.y);
    if (turnedAxes == 4) return AxisTurn(2, euler.z);
  }
  glm::quat rotation(1, 0, 0, 0), factor;
  bool any = false;
  for (const int axis : {1, 0, 2}) {
    if (!Factor(rest, euler, turnedAxes, axis, factor)) continue;
    rotation = any ? rotation * factor : factor;
    any = true;
  }
  return rotation;
}

}  // namespace

RestPose RestPose::Of(const PartPose& pose, const glm::vec3& euler) {
  RestPose rest;
  rest.pose = pose;
  rest.euler = euler;
  rest.stillAxes = 0;
  for (int axis = 0; axis < 3; ++axis) {
    rest.turns[axis] = AxisTurn(axis, euler[axis]);
    if (euler[axis] == 0) rest.stillAxes |= static_cast<uint8_t>(1 << axis);
  }
  return rest;
}

void SampleClip(const CompiledClip& clip, float time, const std::vector<RestPose>& rest, std::vector<PartPose>& out,
                int* segments) {
  for (const int still : clip.stillParts) out[still] = rest[still].pose;
  const Keyframe* keys = clip.keys.data();
  const ClipTrack* track = clip.tracks.data();  // the parts' tracks follow each other
  for (const ClipPart& part : clip.parts) {
    const RestPose& at = rest[part.part];
    PartPose& pose = out[part.part];
    pose = at.pose;
    glm::vec3 euler = at.euler;
    for (const ClipTrack* end = track + part.trackCount; track != end; ++track, ++segments) {
      const float value = EvaluateKeys(keys + track->firstKey, track->keyCount, time, *segments);
      const int channel = static_cast<int>(track->channel);
      if (channel < 3)
        pose.position[channel] = value;
      else if (channel < 6)
        euler[channel - 3] = value;
      else
        pose.scale[channel - 6] = value;
    }
    if (part.turnedAxes) pose.rotation = Turn(at, euler, part.turnedAxes);
  }
}

void BlendPoses(std::vector<PartPose>& from, const std::vector<PartPose>& to, float weight) {
  for (size_t i = 0; i < from.size(); ++i) {
    from[i].position = glm::mix(from[i].position, to[i].position, weight);
    from[i].rotation = glm::slerp(from[i].rotation, to[i].rotation, weight);
    from[i].scale = glm::mix(from[i].scale, to[i].scale, weight);
  }
}

}  // namespace engine
