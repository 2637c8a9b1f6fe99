/*
 * Checks how the controller turns a character's state into the animator's bool parameters.
 * SetState switches the current state off, the new one on and remembers it, while SetStateFirst
 * sets a parameter and leaves the current state alone. The last test covers a controller that has
 * lost its animator.
 */
#include "game/restaurants/animation_controller.h"

#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"
#include "game/game_fixture.h"

namespace {

using game::AnimationState;

// A client rig's state machine from the default content: bool parameters
// Walk, Idle, HaveOrder and Happy, starting in idle.
class CharacterStates : public GameTest {
 protected:
  // The content root is set before the animator is given its relative path, and the controller
  // gets its animator before the frame in which both start.
  void SetUp() override {
    StartHost();
    host->Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
    engine::SceneObject* rig = host->CreateObject("Rig");
    animator = rig->AddComponent<engine::Animator>();
    animator->controller = "animations/client.json";
    controller = rig->AddComponent<game::AnimationController>();
    controller->playerAnimator = animator;
    Frames(1);
  }
  engine::Animator* animator = nullptr;
  game::AnimationController* controller = nullptr;
};

TEST_F(CharacterStates, TheFourIdsAreTheAnimatorsOwnAndDistinct) {
  EXPECT_EQ(AnimationState::Walk, engine::Animator::StringToHash("Walk"));
  EXPECT_EQ(AnimationState::Happy, engine::Animator::StringToHash("Happy"));
  const int ids[] = {AnimationState::Walk, AnimationState::Idle, AnimationState::HaveOrder, AnimationState::Happy};
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(ids[i], ids[j]);
}

TEST_F(CharacterStates, SettingAStateTurnsTheLastOneOffAndOnlySetStateMovesTheCurrentOne) {
  EXPECT_EQ(controller->currentState, AnimationState::Idle);
  controller->SetState(AnimationState::Walk, true);
  EXPECT_FALSE(animator->GetBool(AnimationState::Idle));
  EXPECT_TRUE(animator->GetBool(AnimationState::Walk));
  controller->SetStateFirst(AnimationState::Happy, true);
  EXPECT_TRUE(animator->GetBool(AnimationState::Happy));
  EXPECT_TRUE(animator->GetBool(AnimationState::Walk)) << "a first state leaves the current one alone";
  EXPECT_EQ(controller->currentState, AnimationState::Walk);
  // Cleared by hand, because the SetState that follows turns off only the current state, which is
  // still Walk.
  controller->SetStateFirst(AnimationState::Happy, false);
  controller->SetState(AnimationState::HaveOrder, true);
  EXPECT_FALSE(animator->GetBool(AnimationState::Walk));
  EXPECT_TRUE(animator->GetBool(AnimationState::HaveOrder));
  EXPECT_EQ(controller->currentState, AnimationState::HaveOrder);
  // The parameters change at once, but the animator needs time to move to the matching state, so
  // its name is checked a second later.
  Seconds(1);
  EXPECT_EQ(animator->CurrentState(), "haveOrder");
}

TEST_F(CharacterStates, WithoutAnAnimatorTheControllerWarnsOnceAndIgnoresTheCalls) {
  engine::LogCapture log;
  // Two calls follow, to different methods, and together they may log only one warning.
  controller->playerAnimator.Reset();
  controller->SetState(AnimationState::Walk, true);
  controller->SetAnimProperty("Speed", 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CLIENTS: no animator"));
}

}  // namespace
