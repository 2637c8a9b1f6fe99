#include "engine/animation/pose.h"

#include "engine/core/transform.h"

namespace engine {
namespace {

// The part's euler angles as one rotation, multiplied y, x, z as QuatFromEuler
// does, with the rest turns of the axes the clip leaves alone. A rest turn of
// none is left out: multiplying by it changes no value.
glm::quat Turn(const RestPose& rest, const glm::vec3& euler, uint8_t turnedAxes) {
  static constexpr int kOrder[] = {1, 0, 2};
  glm::quat rotation(1, 0, 0, 0);
  bool first = true;
  for (const int axis : kOrder) {
    const bool turned = (turnedAxes >> axis) & 1;
    if (!turned && ((rest.stillAxes >> axis) & 1)) continue;
    const glm::quat turn = turned ? AxisTurn(axis, euler[axis]) : rest.turns[axis];
    rotation = first ? turn : rotation * turn;
    first = false;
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
  for (size_t i = 0; i < rest.size(); ++i) out[i] = rest[i].pose;
  for (const ClipPart& part : clip.parts) {
    PartPose& pose = out[part.part];
    glm::vec3 euler = rest[part.part].euler;
    const ClipTrack* track = clip.tracks.data() + part.firstTrack;
    int* segment = segments + part.firstTrack;
    for (int i = 0; i < part.trackCount; ++i, ++track, ++segment) {
      const float value = track->curve.Evaluate(time, *segment);
      const int channel = static_cast<int>(track->channel);
      if (channel < 3)
        pose.position[channel] = value;
      else if (channel < 6)
        euler[channel - 3] = value;
      else
        pose.scale[channel - 6] = value;
    }
    if (part.turnedAxes) pose.rotation = Turn(rest[part.part], euler, part.turnedAxes);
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
