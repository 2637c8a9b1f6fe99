/*
 * Gives the animator faulty, unreadable or changing content and checks both what it logs and what
 * the rig then does. Each test writes its JSON files first, builds a rig on them and steps frames,
 * then counts log lines and reads the current state or a part's transform. The log capture has to
 * be open before the calls whose warnings are counted, so its place differs between tests. Faults
 * are expected once each, however many rigs or frames meet them, and the sound remainder must go
 * on working.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_fixture.h"
#include "engine/platform/log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Counts lines, not occurrences: a line that holds the text twice still adds one.
size_t LinesWith(const LogCapture& log, const std::string& text) {
  size_t n = 0;
  for (const auto& line : log.lines())
    if (line.message.find(text) != std::string::npos) ++n;
  return n;
}

TEST_F(AnimatorTest, FaultyEntriesAreNamedOnceAndTheRestPlays) {
  Write("clips/walk.json", R"({"length": 1, "curves": [
      {"path": "Body", "property": "position.x", "keys": [{"time": 0, "value": 2}]},
      {"path": "Body/Tail", "property": "position.y", "keys": [{"time": 0, "value": 1}]},
      {"path": "Body", "property": "colour.r", "keys": [{"time": 0, "value": 1}]}]})");
  // The only sound transition comes last, so the faulty ones before it must be dropped without
  // stopping the search. "go" has to keep its first type, bool, for that transition to fire.
  Write("machine.json", R"({"parameters": [{"name": "go", "type": "bool"}, {"name": "go", "type": "float"},
                                           {"name": "odd", "type": "integer"}],
    "defaultState": "rest",
    "states": [{"name": "idle", "clip": "clips/missing.json"}, {"name": "walk", "clip": "clips/walk.json", "speedParameter": "go"}],
    "transitions": [
      {"from": "idle", "to": "fly", "conditions": [{"parameter": "go", "mode": "true"}]},
      {"from": "idle", "to": "walk", "conditions": [{"parameter": "jump", "mode": "true"}]},
      {"from": "idle", "to": "walk", "conditions": [{"parameter": "go", "mode": "greater"}]},
      {"from": "idle", "to": "walk"},
      {"from": "idle", "to": "walk", "blend": 0, "conditions": [{"parameter": "go", "mode": "true"}]}]})");
  LogCapture log;
  MakeRig("machine.json");
  engine::Animator* animator = MakeRig("machine.json");  // a second of the same rig tells nothing new
  // More than one frame, so a warning repeated on each update would push its count above one.
  Frames(2);
  const char* const named[] = {"clips/missing.json", "'fly'",     "'jump'",   "mode 'greater'",
                               "neither conditions", "Body/Tail", "colour.r", "'go' is listed twice",
                               "'integer'",          "'rest'"};
  for (const char* text : named) EXPECT_EQ(LinesWith(log, text), 1u) << text;
  // The default state "rest" does not exist, so the first state listed is entered instead.
  EXPECT_EQ(animator->CurrentState(), "idle");
  animator->SetBool("go", true);
  // One frame is enough because the transition has a blend of 0; a fade would still be mixing
  // poses when BodyX is read.
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "walk");
  EXPECT_FLOAT_EQ(BodyX(), 2);
}

TEST_F(AnimatorTest, UnknownParametersWarnOncePerNameAndObjectAndChangeNothing) {
  Write("machine.json", R"({"parameters": [{"name": "go", "type": "bool"}], "states": [{"name": "idle"}]})");
  engine::Animator* animator = MakeRig("machine.json");
  // Opened after the rig is built, so the loop over all lines below sees just what follows.
  LogCapture log;
  animator->SetBool("nope", true);
  animator->SetBool("nope", false);
  // Set by hash, so the warning can give only the id and not the name.
  animator->SetTrigger(engine::Animator::StringToHash("other"));
  animator->SetFloat("go", 3);
  EXPECT_FALSE(animator->GetBool("nope"));
  EXPECT_FALSE(animator->GetBool("go"));
  EXPECT_EQ(LinesWith(log, "'nope'"), 1u);
  EXPECT_EQ(LinesWith(log, "with id " + std::to_string(engine::Animator::StringToHash("other"))), 1u);
  EXPECT_EQ(LinesWith(log, "'go' is a bool, not a float"), 1u);
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.context, "Rig");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(line.message.rfind("ANIM: ", 0), 0u) << line.message;
  }
}

TEST_F(AnimatorTest, AnUnreadableStateMachineIsToldOnceAndLeavesThePartsAlone) {
  Write("broken.json", R"({"states": [{"name": "idle",)");
  LogCapture log;
  engine::Animator* first = MakeRig("broken.json");
  engine::Animator* second = MakeRig("missing.json");
  // A second rig on the same broken file must add no line. It also makes `arm` point to this
  // newest rig, whose offset is checked at the end.
  MakeRig("broken.json");
  Frames(3);
  EXPECT_EQ(LinesWith(log, "cannot read state machine 'broken.json'"), 1u);
  EXPECT_EQ(LinesWith(log, "cannot read state machine 'missing.json'"), 1u);
  EXPECT_EQ(first->CurrentState(), "");
  EXPECT_EQ(second->CurrentState(), "");
  EXPECT_FLOAT_EQ(arm->GetTransform().LocalPosition().x, 0.3f);
}

TEST_F(AnimatorTest, ChangingTheControllerRebindsAndADestroyedPartIsSkipped) {
  Write("clips/a.json",
        R"({"length": 1, "curves": [{"path": "Body/ArmL", "property": "scale.y", "keys": [{"time": 0, "value": 2}]},
                                               {"path": "Body", "property": "position.x", "keys": [{"time": 0, "value": 5}]}]})");
  Write("a.json", R"({"states": [{"name": "a", "clip": "clips/a.json"}]})");
  Write("b.json", R"({"states": [{"name": "b"}]})");
  engine::Animator* animator = MakeRig("b.json");
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "b");
  // Assigning the field is all a change takes: the next frame already plays the new machine from
  // its first state.
  animator->controller = "a.json";
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "a");
  EXPECT_FLOAT_EQ(arm->GetTransform().LocalScale().y, 2);
  // The arm's curve comes before the body's in the clip, so skipping the lost part must not end
  // the pass over the curves. `arm` is not read after this.
  host.Destroy(arm);
  Frames(2);
  EXPECT_FLOAT_EQ(BodyX(), 5) << "the other parts still play";
}

}  // namespace
