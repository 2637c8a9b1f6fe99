// The poses an animator lays, frame by frame, against poses worked out the
// plain way from the clip's keys: each curve evaluated by a fresh search, the
// part's euler angles turned into a rotation in one go, cross-fades mixed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_fixture.h"
#include "engine/core/transform.h"
#include "engine/data/json_reader.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::PartPose;

// Keys with tangents, uneven gaps, a step (two keys at one time) and a first
// key after 0; a part with a turned rest pose and one without, turned about
// one axis or two; each clip leaves some axes and one part alone, so the rest
// pose shows through and blends with a clip's.
const char* const kSway = R"({"length": 1.5, "curves": [
  {"path": "Body", "property": "euler.x", "keys": [{"time": 0, "value": 0, "outTangent": 30},
     {"time": 0.4, "value": 20, "inTangent": 10, "outTangent": -5}, {"time": 0.4, "value": 25},
     {"time": 1.2, "value": -10, "inTangent": 2}]},
  {"path": "Body", "property": "position.y", "keys": [{"time": 0.2, "value": 0.5, "outTangent": 1},
     {"time": 1.0, "value": 0.7, "inTangent": -1}]},
  {"path": "Body/ArmL", "property": "euler.z", "keys": [{"time": 0, "value": -30}, {"time": 0.75, "value": 40,
     "inTangent": 50, "outTangent": 50}, {"time": 1.5, "value": -30}]},
  {"path": "Body/ArmL", "property": "scale.x", "keys": [{"time": 0, "value": 1}, {"time": 1.5, "value": 1.3}]}]})";
const char* const kReach = R"({"length": 0.9, "curves": [
  {"path": "Body/ArmL", "property": "euler.y", "keys": [{"time": 0, "value": 10}, {"time": 0.3, "value": 80,
     "inTangent": -40, "outTangent": 90}, {"time": 0.6, "value": 5}, {"time": 0.9, "value": 10}]},
  {"path": "Body/ArmL", "property": "euler.x", "keys": [{"time": 0.1, "value": -15}, {"time": 0.8, "value": 35}]},
  {"path": "Body/ArmL", "property": "position.z", "keys": [{"time": 0, "value": 0.1}, {"time": 0.45, "value": 0.3}]}]})";
const char* const kMachine = R"({"parameters": [{"name": "reach", "type": "bool"}],
  "states": [{"name": "sway", "clip": "clips/sway.json"}, {"name": "reach", "clip": "clips/reach.json"}],
  "transitions": [
    {"from": "sway", "to": "reach", "blend": 0.3, "conditions": [{"parameter": "reach", "mode": "true"}]},
    {"from": "reach", "to": "sway", "blend": 0.2, "conditions": [{"parameter": "reach", "mode": "false"}]}]})";

class AnimatorPoseTest : public AnimatorTest {
 protected:
  // What one clip playing since `started` shows at `frame`.
  struct Playing {
    const AnimationClip* clip;
    int started;
  };

  void SetUp() override {
    AnimatorTest::SetUp();
    Write("clips/sway.json", kSway);
    Write("clips/reach.json", kReach);
    Write("machine.json", kMachine);
    ASSERT_TRUE(engine::FromJson(kSway, sway));
    ASSERT_TRUE(engine::FromJson(kReach, reach));
    animator = MakeRig("machine.json");
    body->GetTransform().SetLocalEulerAngles({0, 35, -12});  // the arm rests unturned
    for (engine::SceneObject* part : {body, arm}) {
      const engine::Transform& t = part->GetTransform();
      rest.push_back({{t.LocalPosition(), t.LocalRotation(), t.LocalScale()}, t.LocalEulerAngles()});
    }
  }

  // The plain way: every curve searched afresh, all three angles turned at once.
  std::vector<PartPose> Sample(const Playing& p, int frame) const {
    const double length = p.clip->Duration();
    const float time = static_cast<float>(std::fmod((frame - p.started) / 64.0, length));
    std::vector<PartPose> pose;
    for (size_t i = 0; i < rest.size(); ++i) {
      PartPose part = rest[i].pose;
      glm::vec3 euler = rest[i].euler;
      bool turned = false;
      for (const engine::ClipCurve& c : p.clip->curves) {
        if (c.path != kPaths[i]) continue;
        const float value = AnimationCurve(c.keys).Evaluate(time);
        const int axis = c.property.back() - 'x';
        if (c.property.rfind("position", 0) == 0) part.position[axis] = value;
        if (c.property.rfind("scale", 0) == 0) part.scale[axis] = value;
        if (c.property.rfind("euler", 0) == 0) euler[axis] = value, turned = true;
      }
      if (turned) part.rotation = engine::QuatFromEuler(euler);
      pose.push_back(part);
    }
    return pose;
  }

  static std::vector<PartPose> Mix(const std::vector<PartPose>& from, const std::vector<PartPose>& to, float w) {
    std::vector<PartPose> out = from;
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = {glm::mix(from[i].position, to[i].position, w), glm::slerp(from[i].rotation, to[i].rotation, w),
                glm::mix(from[i].scale, to[i].scale, w)};
    return out;
  }

  // The very same values: only a zero's sign may differ, which EXPECT_NEAR with no margin allows.
  void ExpectLaid(const std::vector<PartPose>& expected, int frame) const {
    const engine::SceneObject* parts[] = {body, arm};
    for (size_t i = 0; i < expected.size(); ++i) {
      const engine::Transform& t = parts[i]->GetTransform();
      const glm::quat r = glm::normalize(expected[i].rotation);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(t.LocalPosition()[k], expected[i].position[k], 0) << kPaths[i] << " frame " << frame;
        EXPECT_NEAR(t.LocalScale()[k], expected[i].scale[k], 0) << kPaths[i] << " frame " << frame;
      }
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(t.LocalRotation()[k], r[k], 0) << kPaths[i] << " frame " << frame;
    }
  }

  static constexpr const char* kPaths[] = {"Body", "Body/ArmL"};
  AnimationClip sway, reach;
  std::vector<engine::RestPose> rest;
  engine::Animator* animator = nullptr;
};

// Sway for two loops, cross-fade to reach, play it past its loop, start back
// to sway and, half-way through that fade, go for reach again: a fade from the
// pose reached, which no clip gives. While reach leaves the body alone, other
// code moves it now and then: the next frame lays its rest pose again.
TEST_F(AnimatorPoseTest, LaidPosesMatchThePlainEvaluationOfTheClipsAndTheirFades) {
  const int toReach = 200, toSway = 300, interrupt = 306, end = 420;
  std::vector<PartPose> last, snapshot;
  for (int frame = 1; frame <= end; ++frame) {
    if (frame == toReach || frame == interrupt) animator->SetBool("reach", true);
    if (frame == toSway) animator->SetBool("reach", false);
    if (frame == 250) body->GetTransform().SetLocalPosition({9, 9, 9});
    if (frame == 260) body->GetTransform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));
    Frames(1);
    std::vector<PartPose> expected;
    if (frame < toReach) {
      expected = Sample({&sway, 0}, frame);
    } else if (frame < toSway) {
      const float w = std::min((frame - toReach) / 64.0f / 0.3f, 1.0f);
      const std::vector<PartPose> to = Sample({&reach, toReach}, frame);
      expected = w < 1 ? Mix(Sample({&sway, 0}, frame), to, w) : to;
    } else if (frame < interrupt) {
      expected = Mix(Sample({&reach, toReach}, frame), Sample({&sway, toSway}, frame), (frame - toSway) / 64.0f / 0.2f);
    } else {
      if (frame == interrupt) snapshot = last;
      const float w = std::min((frame - interrupt) / 64.0f / 0.3f, 1.0f);
      const std::vector<PartPose> to = Sample({&reach, interrupt}, frame);
      expected = w < 1 ? Mix(snapshot, to, w) : to;
    }
    ExpectLaid(expected, frame);
    last = expected;
    if (HasFailure()) return;
  }
}

}  // namespace
