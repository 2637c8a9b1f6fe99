// The restaurants' pieces as a phone shows them: seat signs of every stage
// on screen, large enough for a finger and an eye at 1080 px wide; the
// automation button clear of the arrows, the coins and the XP bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progression/main_quest_line.h"
#include "game/progression/quest_world_ui.h"
#include "game/progression/stage.h"
#include "game/restaurants/button_order.h"
#include "game/restaurants/client_npc_ai.h"
#include "game/restaurants/cook_npc_ai.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/scenario/scenario_fixture.h"
#include "game/ui/automatization_buy.h"
#include "game/ui/menu_ui.h"

namespace {

constexpr float kTouchPixels = 110;  // about 7 mm on a 5.5-inch 1080 x 1920 phone
constexpr float kLabelPixels = 30;
// An order button is a round target a little smaller than a sign (about 6 mm
// on that phone); it floats apart from every other target, so a near miss
// still finds it.
constexpr float kOrderPixels = 90;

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
  // The order button of a client of `restaurant` seated at `chair`: the
  // bubble over the client's head at full size, the button grown in, its
  // collider's sphere as the square a finger can hit.
  ScreenRect OrderButtonAt(game::RestarauntData& restaurant, engine::SceneObject& chair) const {
    auto* client = restaurant.clientNpcAIs.front()->GetComponent<game::ClientNpcAI>();
    const engine::Transform& button = client->objectOrder.ButtonOrder->GetTransform();
    const glm::vec3 centre = chair.GetTransform().Position() +
                             client->objectOrder.ObjectOrder->GetTransform().LocalPosition() + button.LocalPosition();
    const float r =
        client->objectOrder.ButtonOrder->GetComponent<engine::SphereCollider>()->Radius() * client->sizeToOrder.x;
    ScreenRect rect;
    for (int i = 0; i < 8; ++i)
      rect.Add(ScreenPointOf(centre + glm::vec3(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r)));
    return rect;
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

// What a player must see of each restaurant, projected at both phone shapes:
// the cook at home with its height, every seat's spot and sign, every look
// of the building site (the largest is the finished front) and the quest
// label over the main character, and the order button of a client seated at
// every seat, grown to its full size. Each stays on screen and below the coins
// and the XP bar; the touch targets and the label keep off the side arrows
// (a tap meant for an order must not switch the stage); the building keeps off
// the sell counter's sign and the label.
TEST_F(RestaurantLayout, TheCookTheSeatsTheBuildingAndTheQuestLabelShowBelowTheBars) {
  Boot();
  game::PlayerRestarauntData* registry = game::PlayerRestarauntData::Instance();
  ASSERT_EQ(registry->restarauntDatas.size(), 3u);
  const auto boxRect = [this](glm::vec3 min, glm::vec3 max) {
    ScreenRect r;
    for (int i = 0; i < 8; ++i)
      r.Add(ScreenPointOf({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z}));
    return r;
  };
  const auto meshesRect = [&](engine::SceneObject& o) {
    ScreenRect r;
    for (const engine::MeshRenderer* m : o.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const glm::vec3 half = 0.5f * m->mesh.size * m->GetTransform().LossyScale();
      const ScreenRect part = boxRect(m->GetTransform().Position() - half, m->GetTransform().Position() + half);
      r.Add(part.min), r.Add(part.max);
    }
    return r;
  };
  game::MainQuestLine* quests = host->FindObjectsOfType<game::MainQuestLine>().front();
  auto* label = quests->mainCharWorldUi->Object().GetComponent<engine::ui::RectTransform>();
  const std::vector<engine::Handle<game::Stage>> sites = {quests->firstStage, quests->secondStage, quests->thirdStage};
  for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(1080, 2340)}) {
    SCOPED_TRACE(std::to_string(int(screen.y)) + " px high");
    Show(screen);
    const float underTheBars = ScreenRectOf(*host->FindObject("XpBar")).min.y;
    const auto expectShown = [&](const ScreenRect& r, const std::string& what) {
      EXPECT_GE(r.min.x, 0) << what << " cut off at the left";
      EXPECT_LE(r.max.x, screen.x) << what << " cut off at the right";
      EXPECT_GE(r.min.y, 0) << what << " cut off at the bottom";
      EXPECT_LE(r.max.y, underTheBars) << what << " under the coins and the XP bar";
    };
    game::ButtonsSwitchUI* arrows = game::MenuUI::Instance()->GetSwitchUI();
    const ScreenRect leftArrow = ScreenRectOf(arrows->buttonLeft->Object());
    const ScreenRect rightArrow = ScreenRectOf(arrows->buttonRight->Object());
    const auto expectClearOfArrows = [&](const ScreenRect& r, const std::string& what) {
      EXPECT_FALSE(r.Overlaps(leftArrow)) << what << " under the left arrow";
      EXPECT_FALSE(r.Overlaps(rightArrow)) << what << " under the right arrow";
    };
    for (size_t i = 0; i < registry->restarauntDatas.size(); ++i) {
      game::RestarauntData& restaurant = *registry->restarauntDatas[i];
      SCOPED_TRACE(restaurant.Getname());
      LookAt(*restaurant.RestarauntPlatform());
      auto* cook = restaurant.GetCook()->GetComponent<game::CookNpcAI>();
      const glm::vec3 home = cook->startPos.CookPosition->GetTransform().Position();
      expectShown(boxRect(home - glm::vec3(0.4f, 0, 0.4f), home + glm::vec3(0.4f, 2.3f, 0.4f)), "the cook at home");
      std::vector<ScreenRect> orders;
      for (game::PositionsForNPC& seat : restaurant.positionsForNPCs) {
        const glm::vec3 spot = seat.seatLook->GetTransform().Position();
        // A seated client's bubble reaches about 3.5 above the floor.
        expectShown(boxRect(spot - glm::vec3(0.4f, 0, 1.6f), spot + glm::vec3(0.4f, 3.5f, 1.6f)), "a seat");
        const ScreenRect sign = Project(*seat.slotButton->Object().GetComponent<engine::BoxCollider>());
        expectShown(sign, "a seat sign");
        expectClearOfArrows(sign, "a seat sign");
        const ScreenRect order = OrderButtonAt(restaurant, *seat.NpcPoint);
        expectShown(order, "an order button");
        expectClearOfArrows(order, "an order button");
        EXPECT_GE(order.Smaller(), kOrderPixels) << "an order button too small to touch";
        for (const ScreenRect& other : orders) EXPECT_FALSE(order.Overlaps(other)) << "two order buttons overlap";
        orders.push_back(order);
      }
      game::Stage& site = *sites[i];
      const ScreenRect building = meshesRect(site.Object());
      expectShown(building, "the building site");
      game::BoxDrop* sell = nullptr;
      for (game::BoxDrop* b : host->FindObjectsOfType<game::BoxDrop>())
        if (std::abs(b->GetTransform().Position().z - site.GetTransform().Position().z) < 10) sell = b;
      ASSERT_NE(sell, nullptr);
      for (engine::ui::Text* sign : sell->Object().GetComponentsInChildren<engine::ui::Text>()) {
        ScreenRect r;
        for (const glm::vec3& c : sign->Object().GetComponent<engine::ui::RectTransform>()->WorldCorners())
          r.Add(ScreenPointOf(c));
        EXPECT_FALSE(building.Overlaps(r)) << "the building covers the sell counter's sign";
      }
      if (i == 0) {  // the character and its label stand on the open stage
        ScreenRect r;
        for (const glm::vec3& c : label->WorldCorners()) r.Add(ScreenPointOf(c));
        expectShown(r, "the quest label");
        expectClearOfArrows(r, "the quest label");
        EXPECT_FALSE(building.Overlaps(r)) << "the building covers the quest label";
      }
    }
  }
}

}  // namespace
