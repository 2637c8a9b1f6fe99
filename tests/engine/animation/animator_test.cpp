/*
 * Runs an Animator on clips and state machines written as JSON, and checks the state, the pose and
 * the clip events that result. Each suite's SetUp writes its clips and machine.json and then
 * builds a rig from them; the tests set parameters, step time with Frames or Seconds, and read
 * back state names and transforms. Time moves in frames of 1/64 s, so halves, quarters and eighths
 * of a second land exactly on a frame. A transition enters its new state at time 0 on the frame it
 * fires, so tests spend one frame on that before they measure.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator_fixture.h"
#include "engine/platform/log.h"

namespace {

using engine::Animator;

// Body.x says which clip is showing: 0 idle, 2 walk, 4 run, 6 grab, 8 wave.
std::string BodyAt(float x, float length, const std::string& extra = "") {
  // Both keys hold the same value, so x does not depend on the time within the clip and tells the
  // state alone. The extra text lands inside the curves array after the Body curve, so it must
  // open with a comma.
  const std::string v = std::to_string(x), l = std::to_string(length);
  return R"({"length": )" + l +
         R"(, "curves": [{"path": "Body", "property": "position.x", "keys": [{"time": 0, "value": )" + v +
         R"(}, {"time": )" + l + R"(, "value": )" + v + "}]}" + extra + "]}";
}

// An exitTime is a fraction of the clip: 1 on the 0.5 s grab clip means 0.5 s, 0.5 on the 1 s idle
// clip means half a pass. The speed thresholds leave a gap, in above 2 and out below 1, so a speed
// between them changes nothing. Every blend is 0, so the new state's pose shows on the very frame
// a transition fires. The calm parameter starts true, which lets wave return to idle without a
// test setting it.
const char* const kMachine = R"({
  "parameters": [{"name": "isWalking", "type": "bool"}, {"name": "speed", "type": "float"},
                 {"name": "grab", "type": "trigger"}, {"name": "wave", "type": "trigger"},
                 {"name": "calm", "type": "bool", "bool": true},
                 {"name": "pace", "type": "float", "float": 1}],
  "defaultState": "idle",
  "states": [{"name": "idle", "clip": "clips/idle.json"}, {"name": "walk", "clip": "clips/walk.json", "speedParameter": "pace"},
             {"name": "run", "clip": "clips/run.json"}, {"name": "grab", "clip": "clips/grab.json", "loop": false},
             {"name": "wave", "clip": "clips/wave.json", "loop": false}],
  "transitions": [
    {"from": "idle", "to": "walk", "blend": 0, "conditions": [{"parameter": "isWalking", "mode": "true"}]},
    {"from": "walk", "to": "idle", "blend": 0, "conditions": [{"parameter": "isWalking", "mode": "false"}]},
    {"from": "idle", "to": "run", "blend": 0, "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 2}]},
    {"from": "run", "to": "idle", "blend": 0, "conditions": [{"parameter": "speed", "mode": "less", "threshold": 1}]},
    {"from": "any", "to": "grab", "blend": 0, "conditions": [{"parameter": "grab", "mode": "trigger"}]},
    {"from": "grab", "to": "idle", "blend": 0, "exitTime": 1},
    {"from": "idle", "to": "wave", "blend": 0, "exitTime": 0.5, "conditions": [{"parameter": "wave", "mode": "trigger"}]},
    {"from": "wave", "to": "idle", "blend": 0, "exitTime": 1, "conditions": [{"parameter": "calm", "mode": "true"}]}
  ]})";

class AnimatorMachineTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    Write("clips/idle.json", BodyAt(0, 1));
    // The arm's tangents equal the slope between its keys, 90 degrees over 1 s, so the curve is a
    // straight line: 22.5 degrees at 0.25 s, 45 at 0.5 s. Idle has no curve for the arm, which the
    // rest pose test depends on.
    Write("clips/walk.json",
          BodyAt(2, 1,
                 R"(, {"path": "Body/ArmL", "property": "euler.x", "keys": [{"time": 0, "value": 0, "outTangent": 90},
                                         {"time": 1, "value": 90, "inTangent": 90}]})"));
    Write("clips/run.json", BodyAt(4, 1));
    Write("clips/grab.json", BodyAt(6, 0.5));
    Write("clips/wave.json", BodyAt(8, 0.25));
    Write("machine.json", kMachine);
    // Comes last, because the rig is built from the files written above.
    animator = MakeRig("machine.json");
  }
  Animator* animator = nullptr;
};

TEST_F(AnimatorMachineTest, ParametersDriveTheTransitionsTheirConditionsName) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> act;
    const char* state;
    float bodyX;
  };
  // The two float rows pin the comparison as strict: 2.5 passes a threshold of 2, while 2.0 does
  // not. The row by id must reach the same parameter as the row by name.
  const std::vector<Case> cases = {
      {"nothing set", [](Animator&) {}, "idle", 0},
      {"bool true", [](Animator& a) { a.SetBool("isWalking", true); }, "walk", 2},
      {"bool by id", [](Animator& a) { a.SetBool(Animator::StringToHash("isWalking"), true); }, "walk", 2},
      {"float above", [](Animator& a) { a.SetFloat("speed", 2.5f); }, "run", 4},
      {"float not above", [](Animator& a) { a.SetFloat("speed", 2.0f); }, "idle", 0},
      {"trigger from any state", [](Animator& a) { a.SetTrigger("grab"); }, "grab", 6},
      {"trigger reset before use", [](Animator& a) { a.SetTrigger("grab"), a.ResetTrigger("grab"); }, "idle", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each row starts from the default parameters, so nothing set by one row carries
    // over into the next.
    Animator* a = MakeRig("machine.json");
    c.act(*a);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), c.state);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, c.bodyX);
  }
}

TEST_F(AnimatorMachineTest, AFloatParameterCanSetTheSpeedOfAState) {
  animator->SetBool("isWalking", true);
  Frames(1);
  animator->SetFloat("pace", 2);
  // At pace 2, 0.125 s of frame time moves the state 0.25 s on, and the arm turns 90 * 0.25 = 22.5
  // degrees.
  Seconds(0.125);
  EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().x, 22.5f, 0.2f);
  animator->SetFloat("pace", -1);  // no running backwards
  Seconds(0.125);
  // A negative speed counts as zero: the state time stays at the 0.25 s reached before, where
  // running backwards would have given 0.125.
  EXPECT_FLOAT_EQ(animator->StateTime(), 0.25f);
}

// Covers the way out of walk and of run. Speed 1 is neither above 2 nor below 1, so run holds
// until 0.5 arrives.
TEST_F(AnimatorMachineTest, BoolBackToFalseReturnsAndFloatBelowLeaves) {
  animator->SetBool("isWalking", true);
  Frames(3);
  animator->SetBool("isWalking", false);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "idle");
  animator->SetFloat("speed", 5);
  Frames(1);
  animator->SetFloat("speed", 1);  // not below 1: stays
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "run");
  animator->SetFloat("speed", 0.5f);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f);
  EXPECT_FALSE(animator->GetBool("isWalking"));
}

TEST_F(AnimatorMachineTest, TriggerFiresOneTransitionAndIsUsedUp) {
  animator->SetTrigger("grab");
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "grab");
  Seconds(0.5);  // the clip ends, the exit time takes it back
  EXPECT_EQ(animator->CurrentState(), "idle");
  // A trigger still set would let the transition from any state fire again and leave idle during
  // this second.
  Seconds(1);
  EXPECT_EQ(animator->CurrentState(), "idle") << "the trigger was used by the first transition";
}

// The boundary is inclusive: at 31/64 s grab still plays, and at 32/64 s, its full length, the
// transition fires.
TEST_F(AnimatorMachineTest, ExitTimeWithoutConditionFiresWhenTheClipIsDone) {
  animator->SetTrigger("grab");
  Frames(1);   // entered at 0
  Frames(31);  // 31/64 s into a 0.5 s clip
  EXPECT_EQ(animator->CurrentState(), "grab");
  Frames(1);  // exactly 0.5 s
  EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(AnimatorMachineTest, ExitTimeWithConditionWaitsForThatPointOfTheLoop) {
  // The default state advances from the first frame, so idle stands at 0.25 s here, at 0.375 s
  // after the next step and at 0.5 s, its exit time, after the one following.
  Seconds(0.25);
  animator->SetTrigger("wave");
  Seconds(0.125);
  EXPECT_EQ(animator->CurrentState(), "idle") << "the trigger waits, still set";
  Seconds(0.125);  // idle reaches half its loop
  EXPECT_EQ(animator->CurrentState(), "wave");
  EXPECT_TRUE(animator->GetBool("calm"));
  // Wave was entered at 0 and is 0.25 s long, so its exit time of 1 is met at the end of this
  // step, and calm, true by default, meets its condition.
  Seconds(0.25);
  EXPECT_EQ(animator->CurrentState(), "idle");
  Seconds(0.625);  // past half of this pass of idle: a trigger set now may fire at once
  animator->SetTrigger("wave");
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "wave");
}

// A channel that the new state's clip does not animate must go back to its rest value instead of
// keeping what the last clip left there.
TEST_F(AnimatorMachineTest, ClipsTurnPartsAndStatesLeavingThemRestoreTheRestPose) {
  animator->SetBool("isWalking", true);
  Frames(1);
  Seconds(0.5);
  EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().x, 45, 0.2f);
  // Walk turns the arm but has no position curve for it, so 0.3 is the rest position.
  EXPECT_FLOAT_EQ(arm->GetTransform().LocalPosition().x, 0.3f) << "only the animated channel moves";
  animator->SetBool("isWalking", false);
  Frames(1);
  EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().x, 0, 1e-3f);
}

// Moves Body in its update and reads it back in its late update.
class BodyWatcher : public engine::Component {
 public:
  engine::SceneObject* body = nullptr;
  // Starts at a value no pose here uses, so a late update that never ran would show.
  float seenLate = -1;

 protected:
  void OnUpdate() override { body->GetTransform().SetLocalPosition({100, 0, 0}); }
  void OnLateUpdate() override { seenLate = body->GetTransform().LocalPosition().x; }
};

// The watcher writes x = 100 in each update. Reading 2, the walk pose, in its late update proves
// that the animator wrote after the one and before the other; an animator running earlier would
// leave 100.
TEST_F(AnimatorMachineTest, ThePoseIsLaidAfterUpdatesAndBeforeLateUpdates) {
  auto* watcher = host.CreateObject("Watcher")->AddComponent<BodyWatcher>();
  watcher->body = body;
  animator->SetBool("isWalking", true);
  Frames(3);
  EXPECT_FLOAT_EQ(watcher->seenLate, 2);
  EXPECT_FLOAT_EQ(BodyX(), 2);
}

// ---- blending ----

class AnimatorBlendTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    Write("clips/idle.json", BodyAt(0, 1));
    Write("clips/walk.json", BodyAt(2, 1));
    Write("clips/run.json", BodyAt(4, 1));
    // No defaultState is given, so the machine starts in the first state listed, idle.
    Write("machine.json", R"({"parameters": [{"name": "go", "type": "bool"}, {"name": "fast", "type": "bool"}],
      "states": [{"name": "idle", "clip": "clips/idle.json"}, {"name": "walk", "clip": "clips/walk.json"},
                 {"name": "run", "clip": "clips/run.json"}],
      "transitions": [
        {"from": "idle", "to": "walk", "blend": 0.25, "conditions": [{"parameter": "go", "mode": "true"}]},
        {"from": "walk", "to": "run", "blend": 0.25, "conditions": [{"parameter": "fast", "mode": "true"}]}]})");
    animator = MakeRig("machine.json");
  }
  Animator* animator = nullptr;
};

// The blend weight grows linearly with time: from x = 0 to x = 2 over 0.25 s, half the time gives
// 1. CurrentState names the target as soon as the transition fires, while the pose is still the
// old one.
TEST_F(AnimatorBlendTest, CrossFadeMovesFromOnePoseToTheOtherOverTheBlendTime) {
  Frames(1);
  animator->SetBool("go", true);
  Frames(1);  // fires; the blend starts from the idle pose
  EXPECT_EQ(animator->CurrentState(), "walk");
  EXPECT_TRUE(animator->IsBlending());
  EXPECT_FLOAT_EQ(BodyX(), 0);
  Seconds(0.125);
  EXPECT_FLOAT_EQ(BodyX(), 1);
  Seconds(0.125);
  EXPECT_FLOAT_EQ(BodyX(), 2);
  EXPECT_FALSE(animator->IsBlending());
}

TEST_F(AnimatorBlendTest, InterruptedBlendFadesOnFromThePoseReached) {
  Frames(1);
  animator->SetBool("go", true);
  Frames(1);
  Seconds(0.125);  // half-way: x = 1
  // Walk is already the current state while it fades in, so its own transitions can fire before
  // the blend is over.
  animator->SetBool("fast", true);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "run");
  EXPECT_FLOAT_EQ(BodyX(), 1) << "no jump back to a clip's pose";
  // The new blend runs from the pose reached, 1, to run's 4: half-way is 1 + 3 / 2 = 2.5. Starting
  // from walk's own pose would give 3.
  Seconds(0.125);
  EXPECT_FLOAT_EQ(BodyX(), 2.5f);
  Seconds(0.125);
  EXPECT_FLOAT_EQ(BodyX(), 4);
}

// ---- events ----

class AnimatorEventTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    // The events are listed out of time order on purpose of the check: they must still be heard by
    // time, start before step.
    const std::string events = R"(], "events": [{"time": 0.5, "name": "step"}, {"time": 0, "name": "start"}]})";
    Write("clips/loop.json", R"({"length": 1, "curves": [)" + events);
    Write("clips/once.json", R"({"length": 1, "curves": [)" + events);
    Write("machine.json", R"({"parameters": [{"name": "once", "type": "bool"}],
      "states": [{"name": "loop", "clip": "clips/loop.json"}, {"name": "once", "clip": "clips/once.json", "loop": false}],
      "transitions": [{"from": "any", "to": "once", "blend": 0, "conditions": [{"parameter": "once", "mode": "true"}]}]})");
    animator = MakeRig("machine.json");
    // Each entry joins the event name with the time it was heard, so one comparison covers order,
    // count and timing.
    animator->OnClipEvent += [this](const std::string& name) { heard.push_back(name + "@" + std::to_string(Now())); };
  }
  Animator* animator = nullptr;
  std::vector<std::string> heard;
};

TEST_F(AnimatorEventTest, EventsFireOncePerPassOfALoopingClip) {
  Seconds(2.5);
  const auto at = [](const char* name, double t) { return std::string(name) + "@" + std::to_string(t); };
  // The event at time 0 is heard on the first frame, which ends at 1/64 s; later starts fall on
  // the whole second where the loop wraps. Both sides format the time with to_string, so the
  // strings match exactly.
  EXPECT_EQ(heard, (std::vector<std::string>{at("start", 1 / 64.0), at("step", 0.5), at("start", 1), at("step", 1.5),
                                             at("start", 2), at("step", 2.5)}));
}

TEST_F(AnimatorEventTest, EventsOfAClipThatHoldsItsEndFireOnce) {
  animator->SetBool("once", true);
  Frames(1);
  // Drops what the looping state raised before the switch. The start of the new clip is still to
  // come, so start and step make the two expected. The bool stays true, so this also needs the
  // transition from any state not to re-enter the state it is in.
  heard.clear();
  Seconds(3);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AnimatorEventTest, ALongFrameFiresEveryPassItSteppedOver) {
  Frames(1);
  heard.clear();
  // Steps the animations directly by two whole passes. The position within the loop is 1/64 s
  // before and after, so comparing positions alone would find no event; the passes in between have
  // to be counted.
  engine::EnsureAnimations().Update(2.0f);  // from 1/64 s to 2 1/64 s: steps at 0.5 and 1.5, starts at 1 and 2
  EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
