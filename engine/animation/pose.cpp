#include "engine/animation/pose.h"

#include "engine/core/transform.h"

namespace engine {

void SampleClip(const CompiledClip& clip, float time, const std::vector<RestPose>& rest, std::vector<PartPose>& out) {
  for (size_t i = 0; i < rest.size(); ++i) out[i] = rest[i].pose;
  for (const ClipPart& part : clip.parts) {
    PartPose& pose = out[part.part];
    glm::vec3 euler = rest[part.part].euler;
    const ClipTrack* track = clip.tracks.data() + part.firstTrack;
    for (int i = 0; i < part.trackCount; ++i, ++track) {
      const float value = track->curve.Evaluate(time);
      const int channel = static_cast<int>(track->channel);
      if (channel < 3)
        pose.position[channel] = value;
      else if (channel < 6)
        euler[channel - 3] = value;
      else
        pose.scale[channel - 6] = value;
    }
    if (part.rotates) pose.rotation = QuatFromEuler(euler);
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
