// Plays the dish loop of the default content through the finger: three equal
// dishes merge while one is held, the merged dish is sold in the sell box, and
// the dishes left lying come back after a restart.
#include <string>
#include <vector>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/core/pool_manager.h"
#include "game/economy/coins_animator.h"
#include "game/progression/xp_bar_ui_screen_space.h"
#include "game/progression/xp_orb.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/scenario/scenario_fixture.h"

namespace {

using game::BaseResource;
using game::ResourceTier;
using game::ResourceType;

class MergeAndSell : public ScenarioTest {
 protected:
  std::string XpText() const {
    auto* bar = host->FindObjectOfType<game::XpBarUiScreenSpace>();
    return bar && bar->xpText ? bar->xpText->text : "<no xp bar>";
  }
};

TEST_F(MergeAndSell, HoldMergeSellAndRestoreThroughTheFinger) {
  Boot();
  const glm::vec3 a = CellPoint(1, 0), b = CellPoint(0, 2), c = CellPoint(2, 2);
  BaseResource* hub = Drop(ResourceType::Burger, a);
  BaseResource* second = Drop(ResourceType::Burger, b);
  BaseResource* third = Drop(ResourceType::Burger, c);
  Seconds(1.5);
  ASSERT_EQ(Stage().size(), 3u);
  const std::string xpBefore = XpText();

  // Hold the first burger: the other two fly in, one after the other.
  const glm::vec2 finger = ScreenPointOf(hub->GetTransform().Position());
  Pointer(engine::InputEvent::Kind::PointerDown, finger);
  Keep(finger, 0.15);
  EXPECT_TRUE(hub->isMerging);
  EXPECT_EQ(second->PulledBy(), hub);
  EXPECT_EQ(third->PulledBy(), nullptr);
  Keep(finger, 0.1);
  EXPECT_EQ(third->PulledBy(), hub);
  Keep(finger, 1.0);
  ASSERT_EQ(Stage().size(), 1u);
  BaseResource* merged = Stage()[0].Get();
  ASSERT_TRUE(Is(merged, ResourceTier::Second, ResourceType::Burger));
  std::vector<game::XpOrb*> orbs = host->FindObjectsOfType<game::XpOrb>();
  ASSERT_EQ(orbs.size(), 1u);
  EXPECT_EQ(orbs[0]->xpText->text, "1 xp");
  EXPECT_NE(XpText(), xpBefore);
  Pointer(engine::InputEvent::Kind::PointerUp, finger);
  Seconds(1.5);

  // Drag the merged dish to the sell box and let go: coins fly, then count.
  const int coinsBefore = Coins();
  const int value = static_cast<int>(std::lround(merged->Price() / 2.25));
  const glm::vec2 pick = ScreenPointOf(merged->GetTransform().Position());
  const glm::vec2 box = SellBoxPoint();
  Pointer(engine::InputEvent::Kind::PointerDown, pick);
  Keep(pick, 0.1);
  for (int i = 1; i <= 20; ++i) Pointer(engine::InputEvent::Kind::PointerMove, pick + (box - pick) * (i / 20.0f));
  Keep(box, 0.5);
  EXPECT_TRUE(merged->InBox);
  Pointer(engine::InputEvent::Kind::PointerUp, box);
  EXPECT_FALSE(merged->IsInScene());
  EXPECT_EQ(game::CoinsAnimator::Instance()->FlightsUnderWay(), 1u);
  EXPECT_EQ(Coins(), coinsBefore);
  Seconds(3);
  EXPECT_EQ(Coins(), coinsBefore + value);
  EXPECT_TRUE(Stage().empty());

  // Two dishes left lying come back where they were after a restart.
  const glm::vec3 fries = CellPoint(0, FirstGrid().GetGrid().length - 1);
  Drop(ResourceType::Cola, CellPoint(1, 2));
  Drop(ResourceType::FrenchFries, fries);
  Seconds(2.5);
  const std::string saved = Stored();
  Boot(saved);
  ASSERT_EQ(Stage().size(), 2u);
  EXPECT_TRUE(Is(Stage()[0].Get(), ResourceTier::First, ResourceType::Cola));
  EXPECT_TRUE(Is(Stage()[1].Get(), ResourceTier::First, ResourceType::FrenchFries));
  EXPECT_NEAR(Stage()[1]->GetTransform().Position().z, fries.z, 0.3f);
  EXPECT_TRUE(Stage()[0]->CanBeInteracted());
  EXPECT_EQ(Coins(), coinsBefore + value);
}

}  // namespace
