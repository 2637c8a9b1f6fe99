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
#include "game/game_fixture.h"

namespace {

using game::BaseResource;
using game::ResourceTier;
using game::ResourceType;

class MergeAndSell : public GameTest {
 protected:
  void Boot(const std::string& stored = "") {
    host.reset();
    StartHost(stored);
    host->GetInput().SetScreenSize({540, 960});
    engine::Ui();
    UseContent();
    ASSERT_NE(host->Scenes().LoadScene(0), nullptr);
    for (int i = 0; i < 64 * 10 && !Controller(); ++i) Frames(1);
    ASSERT_NE(Controller(), nullptr) << "the first level never loaded";
    Seconds(1);  // the restore runs 0.2 s after the level starts
  }
  game::ResourceController* Controller() const { return game::ResourceController::Registration(); }
  const game::ResourceController::List& Stage() const { return Controller()->resourcesOnFirstStage; }

  // A dish jumping onto the grid as a crate releases it.
  BaseResource* Drop(ResourceType type, glm::vec3 at) {
    BaseResource* templ = game::ResourceTemplatesHolderController::Instance()->GetConcreteResoure(ResourceTier::First, type);
    BaseResource* dish = game::PoolManager::Instance()->ReuseObject(*templ, at + glm::vec3(-1, 2, 0), glm::quat(1, 0, 0, 0));
    dish->MoveToPositionOnGrid(at);
    return dish;
  }
  glm::vec2 ScreenPointOf(glm::vec3 world) const {
    const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void Pointer(engine::InputEvent::Kind kind, glm::vec2 p) {
    engine::InputEvent e;
    e.kind = kind;
    e.position = p;
    host->GetInput().Queue(e);
    Frames(1);
  }
  // The finger stays down for `seconds`, reporting where it is every frame.
  void Keep(glm::vec2 p, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64); ++i) Pointer(engine::InputEvent::Kind::PointerMove, p);
  }
  std::string XpText() const {
    auto* bar = host->FindObjectOfType<game::XpBarUiScreenSpace>();
    return bar && bar->xpText ? bar->xpText->text : "<no xp bar>";
  }
  int Coins() const { return game::SLS::Data().Game.Coins.Value(); }
  static bool Is(const BaseResource* d, ResourceTier tier, ResourceType type) {
    return d && d->GetResourceTier() == tier && d->GetResourceType() == type;
  }
};

TEST_F(MergeAndSell, HoldMergeSellAndRestoreThroughTheFinger) {
  Boot();
  const glm::vec3 a{4.6f, 0.2f, -2.0f}, b{3.3f, 0.2f, 0.6f}, c{5.9f, 0.2f, 0.6f};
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
  const glm::vec2 box = ScreenPointOf({4.6f, 0.5f, 5.0f});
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
  Drop(ResourceType::Cola, {4.6f, 0.2f, 0.6f});
  Drop(ResourceType::FrenchFries, {3.3f, 0.2f, 3.2f});
  Seconds(2.5);
  const std::string saved = Stored();
  Boot(saved);
  ASSERT_EQ(Stage().size(), 2u);
  EXPECT_TRUE(Is(Stage()[0].Get(), ResourceTier::First, ResourceType::Cola));
  EXPECT_TRUE(Is(Stage()[1].Get(), ResourceTier::First, ResourceType::FrenchFries));
  EXPECT_NEAR(Stage()[1]->GetTransform().Position().z, 3.2f, 0.3f);
  EXPECT_TRUE(Stage()[0]->CanBeInteracted());
  EXPECT_EQ(Coins(), coinsBefore + value);
}

}  // namespace
