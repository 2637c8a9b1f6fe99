// The level's screen camera as a player sees it move: it follows the player's
// view from stage to stage, and a higher view (a stage's overlook) takes the
// screen over with a blend and hands it back the same way.
#include <gtest/gtest.h>

#include "engine/render/camera_brain.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/crates/crate_platform.h"
#include "game/player/player_position.h"
#include "game/scenario/scenario_fixture.h"
#include "game/ui/buttons_switch_ui.h"
#include "game/ui/menu_ui.h"

namespace {

// Screen and View look their objects up on every call, so a test can read them right after a tap
// or a frame without holding a stale position.
class CameraRig : public ScenarioTest {
 protected:
  static engine::Transform& Screen() { return engine::Camera::Main()->GetTransform(); }
  static engine::Transform& View() { return game::PlayerPosition::Instance()->GetTransform(); }
  // The mean of the arrow's corners, each weighed by a quarter: corners at x 400, 400, 500 and 500
  // give 450. The weight fits exactly four corners.
  glm::vec2 RightArrow() const {
    engine::ui::Button* arrow = game::MenuUI::Instance()->GetSwitchUI()->buttonRight.Get();
    glm::vec2 centre{0};
    for (const glm::vec3& c : arrow->Object().GetComponent<engine::ui::RectTransform>()->WorldCorners())
      centre += glm::vec2(c) / 4.0f;
    return centre;
  }
};

TEST_F(CameraRig, TheScreenFollowsThePlayersViewToTheNextStage) {
  Boot();
  engine::Camera* screen = engine::Camera::Main();
  ASSERT_NE(screen, nullptr);
  auto* brain = screen->Object().GetComponent<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  ASSERT_NE(brain->ActiveCamera(), nullptr);
  EXPECT_EQ(&brain->ActiveCamera()->Object(), &game::PlayerPosition::Instance()->Object());
  EXPECT_NE(&screen->Object(), &game::PlayerPosition::Instance()->Object()) << "the view is its own object";
  // Exact equality is meant: a screen that trails its view by a fraction would fail.
  EXPECT_EQ(Screen().Position(), View().Position());

  Tap(RightArrow());
  Seconds(1);
  EXPECT_EQ(game::PlayerPosition::Instance()->localTier, game::StageTier::AsianRestaurant);
  EXPECT_GT(Screen().Position().z, 20) << "the screen went along the street";
  EXPECT_EQ(Screen().Position(), View().Position());
  EXPECT_FALSE(brain->IsBlending()) << "following one view is no blend";
}

TEST_F(CameraRig, AnOverlookTakesTheScreenAndGivesItBack) {
  Boot();
  auto* brain = engine::Camera::Main()->Object().GetComponent<engine::CameraBrain>();
  // Copied before the overlook exists, so the last check compares with where the view stood at the
  // start.
  const glm::vec3 player = View().Position();
  engine::SceneObject* overlook = host->CreateObject("Overlook");
  overlook->GetTransform().SetPosition(player + glm::vec3(6, 8, 0));
  // The overlook must outrank the player's view, or the brain would keep the screen where it is.
  overlook->AddComponent<engine::VirtualCamera>()->priority = 20;
  // Half of a one-second blend: the overlook stands 8 higher, so the screen should have risen 4.
  Seconds(0.5);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(Screen().Position().y, player.y + 4, 1e-3) << "halfway up at half the blend";
  Seconds(0.5);
  EXPECT_EQ(Screen().Position(), player + glm::vec3(6, 8, 0));

  // Switching the object off takes its camera out of the choice; the full second lets the blend
  // back finish.
  overlook->SetActive(false);
  Seconds(1);
  EXPECT_EQ(Screen().Position(), player);
  EXPECT_EQ(&brain->ActiveCamera()->Object(), &game::PlayerPosition::Instance()->Object());
}

}  // namespace
