/*
 * Spawns copies of the character prefabs in a test scene and checks, by stepping frames, that
 * their animators reach the expected states. The fixture first points the host at the content
 * folder; Spawn then loads a prefab and hands back the animator of a copy. ExpectDrives builds on
 * it: fresh copy, one parameter change, compare the state. Parameters are set on copies and not on
 * the loaded prefab, so the tests can reuse the same prefab.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/object_path.h"
#include "engine/scene/scene_manager.h"
#include "host_fixture.h"

namespace {

using engine::Animator;

// Paths come back relative to the content root, the form LoadPrefab is given. Directory order is
// unspecified, so the sort keeps the order of checks the same on each machine.
std::vector<std::string> CharacterPrefabs() {
  std::vector<std::string> out;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(MERGEROW_CONTENT_DIR) + "/prefabs/characters"))
    out.push_back("prefabs/characters/" + entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class CharacterRigs : public HostTest {
 protected:
  void SetUp() override {
    host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
    host.Scenes().CreateScene("Test");
  }
  // Null means the prefab did not load, the copy failed or the root has no Animator, so callers
  // check before using it.
  Animator* Spawn(const std::string& prefab) {
    engine::SceneObject* original = host.Scenes().LoadPrefab(prefab);
    if (!original) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*original);
    return copy ? copy->GetComponent<Animator>() : nullptr;
  }
  // The state each parameter leads to, set alone on a fresh copy.
  void ExpectDrives(const std::string& prefab,
                    const std::vector<std::pair<std::function<void(Animator&)>, std::string>>& rows) {
    // A fresh copy for each row keeps a bool set in one row from deciding the state in the next.
    for (const auto& [act, expected] : rows) {
      Animator* animator = Spawn(prefab);
      ASSERT_NE(animator, nullptr) << prefab;
      // One frame runs before the change, so the parameter acts on an animator already in motion;
      // two more give it time to switch.
      Frames(1);
      act(*animator);
      Frames(2);
      EXPECT_EQ(animator->CurrentState(), expected) << prefab;
      host.Destroy(&animator->Object());
    }
  }
};

TEST_F(CharacterRigs, EveryRigHasItsPartsAndAReadableStateMachine) {
  const std::vector<std::string> prefabs = CharacterPrefabs();
  ASSERT_GE(prefabs.size(), 8u) << "the main character, the cook and six clients";
  // Capture starts before the first spawn, so a warning from loading counts as well as one from
  // stepping.
  engine::LogCapture log;
  for (const std::string& prefab : prefabs) {
    SCOPED_TRACE(prefab);
    Animator* animator = Spawn(prefab);
    ASSERT_NE(animator, nullptr);
    engine::SceneObject& root = animator->Object();
    for (const char* part : {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR", "Carry", "LabelPoint"}) {
      std::string problem;
      EXPECT_NE(engine::FindByPath(root, part, problem), nullptr) << problem;
    }
    Frames(3);
    EXPECT_EQ(animator->CurrentState(), "idle");
    const float top = root.GetTransform().Find("LabelPoint")->Position().y;
    EXPECT_GT(top, 1.9f);
    EXPECT_LT(top, 2.4f);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u)
      << (log.lines().empty() ? "" : log.lines().front().message);
}

TEST_F(CharacterRigs, MainCharacterParametersDriveTheirStates) {
  ExpectDrives("prefabs/characters/main_character.json",
               {{[](Animator&) {}, "idle"},
                {[](Animator& a) { a.SetBool("isWalking", true); }, "walk"},
                {[](Animator& a) { a.SetBool("isBuilding", true); }, "build"},
                {[](Animator& a) { a.SetBool("isBuilding", true), a.SetBool("isWalking", true); }, "walk"},
                {[](Animator& a) { a.SetTrigger("isGrabbin"); }, "grab"},
                {[](Animator& a) { a.SetTrigger("cheer"); }, "cheer"}});
}

TEST_F(CharacterRigs, ClientAndCookBoolsPickTheStrongestStateSet) {
  // Clearing all four bools first removes the prefab's own defaults: only("Walk") leaves Walk true
  // and the other three false.
  const auto only = [](const char* name) {
    return [name](Animator& a) {
      for (const char* p : {"Walk", "Idle", "HaveOrder", "Happy"}) a.SetBool(p, false);
      a.SetBool(name, true);
    };
  };
  for (const std::string prefab :
       {"prefabs/characters/client_1.json", "prefabs/characters/client_6.json", "prefabs/characters/cook.json"}) {
    // The fifth row sets Walk by hash and must match the row that sets it by name. The last sets
    // Walk and Happy together, and happy has to win.
    ExpectDrives(prefab, {{only("Walk"), "walk"},
                          {only("HaveOrder"), "haveOrder"},
                          {only("Happy"), "happy"},
                          {only("Idle"), "idle"},
                          {[](Animator& a) { a.SetBool(Animator::StringToHash("Walk"), true); }, "walk"},
                          {[](Animator& a) { a.SetBool("Walk", true), a.SetBool("Happy", true); }, "happy"}});
  }
}

TEST_F(CharacterRigs, GrabPlaysOnceAndReturnsToWhatTheBoolsAsk) {
  Animator* animator = Spawn("prefabs/characters/main_character.json");
  // Bool and trigger are both set before the first frame: grab has to win at once, and when it has
  // played out the bool still standing leads to walk, not idle.
  animator->SetBool("isWalking", true);
  animator->SetTrigger("isGrabbin");
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "grab");
  Seconds(1.5);
  EXPECT_EQ(animator->CurrentState(), "walk");
}

}  // namespace
