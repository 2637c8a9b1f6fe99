// The restaurants' pieces as a phone shows them: seat signs of every stage
// on screen, large enough for a finger and an eye at 1080 px wide; the
// automation button clear of the arrows, the coins and the XP bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/scenario/scenario_fixture.h"
#include "game/ui/automatization_buy.h"
#include "game/ui/menu_ui.h"

namespace {

constexpr float kTouchPixels = 110;  // about 7 mm on a 5.5-inch 1080 x 1920 phone
constexpr float kLabelPixels = 30;

struct ScreenRect {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) { min = glm::min(min, p), max = glm::max(max, p); }
  float Smaller() const { return std::min(max.x - min.x, max.y - min.y); }
  bool Overlaps(const ScreenRect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

class RestaurantLayout : public ScenarioTest {
 protected:
  void Show(glm::vec2 screen) {
    host->GetInput().SetScreenSize(screen);
    Frames(2);
  }
  void LookAt(game::CratePlatform& platform) {
    const engine::Transform& point = platform.CameraTransform()->GetTransform();
    engine::Transform& eye = engine::Camera::Main()->GetTransform();
    engine::KillTweensOf(eye);
    eye.SetPosition(point.Position());
    eye.SetRotation(point.Rotation());
  }
  ScreenRect Project(const engine::BoxCollider& c) const {
    const glm::vec3 half = 0.5f * c.Size() * c.GetTransform().LossyScale();
    const glm::vec3 centre = c.WorldCenter();
    ScreenRect r;
    for (int i = 0; i < 8; ++i)
      r.Add(ScreenPointOf(centre +
                          glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z)));
    return r;
  }
  float TextPixels(engine::ui::Text& text) const {
    auto* rect = text.Object().GetComponent<engine::ui::RectTransform>();
    const auto c = rect->WorldCorners();
    const float height = glm::length(ScreenPointOf(c[1]) - ScreenPointOf(c[0]));
    return height * static_cast<float>(text.fontSize) / rect->rect().height;
  }
  static ScreenRect ScreenRectOf(engine::SceneObject& o) {
    ScreenRect r;
    for (const glm::vec3& c : o.GetComponent<engine::ui::RectTransform>()->WorldCorners()) r.Add(c);
    return r;
  }
};

TEST_F(RestaurantLayout, SeatSignsAreOnScreenAndLargeEnoughOnEveryStage) {
  Boot();
  game::PlayerRestarauntData* registry = game::PlayerRestarauntData::Instance();
  ASSERT_EQ(registry->restarauntDatas.size(), 3u);
  for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(1080, 2340)}) {
    SCOPED_TRACE(std::to_string(int(screen.y)) + " px high");
    Show(screen);
    const float underTheBars = ScreenRectOf(*host->FindObject("XpBar")).min.y;
    for (const auto& handle : registry->restarauntDatas) {
      game::RestarauntData& restaurant = *handle;
      SCOPED_TRACE(restaurant.Getname());
      LookAt(*restaurant.RestarauntPlatform());
      for (game::PositionsForNPC& seat : restaurant.positionsForNPCs) {
        game::SlotBuying& sign = *seat.slotButton;
        const ScreenRect r = Project(*sign.Object().GetComponent<engine::BoxCollider>());
        EXPECT_GE(r.Smaller(), kTouchPixels) << "a seat sign too small to touch";
        EXPECT_GE(r.min.x, 0);
        EXPECT_LE(r.max.x, screen.x);
        EXPECT_LE(r.max.y, underTheBars) << "a seat sign under the coins and the XP bar";
        EXPECT_GE(TextPixels(*sign.textPrice), kLabelPixels) << "a seat price too small to read";
      }
    }
  }
}

TEST_F(RestaurantLayout, TheAutomationButtonStaysClearOfTheOtherControls) {
  Boot();
  game::AutomatizationBuy* automation = game::AutomatizationBuy::Instance();
  ASSERT_NE(automation, nullptr);
  engine::SceneObject& button = *automation->buttonRef;
  button.SetActive(true);
  for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(1080, 2340), glm::vec2(1536, 2048)}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    Show(screen);
    const ScreenRect r = ScreenRectOf(button);
    EXPECT_GE(r.Smaller(), kTouchPixels * screen.x / 1080);
    EXPECT_GE(r.min.x, 0);
    EXPECT_LE(r.max.y, screen.y);
    game::ButtonsSwitchUI* arrows = game::MenuUI::Instance()->GetSwitchUI();
    for (engine::SceneObject* other : {&arrows->buttonLeft->Object(), &arrows->buttonRight->Object(),
                                       host->FindObject("CoinCounter"), host->FindObject("XpBar")}) {
      ASSERT_NE(other, nullptr);
      EXPECT_FALSE(r.Overlaps(ScreenRectOf(*other))) << "the automation button covers " << other->Name();
    }
  }
}

}  // namespace
