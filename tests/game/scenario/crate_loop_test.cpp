// The first loop of the game with its own pieces, through the finger: buy
// crates with coins until the slots are full, tap dishes out of a crate until
// it frees its slot, merge, sell, and find the platform as it was after a reload.
#include <string>
#include <vector>

#include "game/crates/base_crate.h"
#include "game/crates/crate_button.h"
#include "game/crates/crate_platform.h"
#include "game/crates/crate_platform_slot.h"
#include "game/player/world_picking.h"
#include "game/scenario/scenario_fixture.h"
#include "game/ui/menu_ui.h"
#include "game/ui/out_of_space_ui.h"

namespace {

using game::BaseResource;
using game::ResourceTier;
using game::ResourceType;

class CrateLoop : public ScenarioTest {
 protected:
  static constexpr int kInteractableLayer = 8;
  bool OutOfSpaceShowing() const {
    game::OutOfSpaceUI* message = game::MenuUI::Instance()->GetOutOfSpaceUI();
    return message && message->IsShowed();
  }
  // A point of the crate that the finger reaches before anything else: a dish
  // come to rest high near the crate's edge would otherwise take the tap.
  glm::vec2 ClearCratePoint(const game::BaseCrate& crate) const {
    const glm::vec3 centre = crate.GetTransform().Position();
    for (const glm::vec3 offset : {glm::vec3(0, 0.4f, 0), glm::vec3(-0.3f, 0.5f, 0), glm::vec3(-0.3f, 0.5f, 0.3f),
                                   glm::vec3(-0.3f, 0.5f, -0.3f)}) {
      const glm::vec2 p = ScreenPointOf(centre + offset);
      const engine::SceneObject* hit =
          game::SphereCastObject(engine::Camera::Main()->ScreenPointToRay(p), 0.3f, 1 << kInteractableLayer);
      if (hit == &crate.Object()) return p;
    }
    return CratePoint(crate);
  }
  // Taps a crate until it has gone; the dishes it gave.
  int EmptyCrate(game::BaseCrate& crate) {
    engine::Handle<game::BaseCrate> handle(&crate);
    const size_t before = Stage().size();
    for (int i = 0; i < 20 && handle && !handle->isDestroyed; ++i) {
      Tap(ClearCratePoint(*handle));
      Seconds(0.2);
    }
    Seconds(1);  // the last dish lands
    return static_cast<int>(Stage().size() - before);
  }
};

TEST_F(CrateLoop, BuyTapMergeSellAndReload) {
  Boot();
  ASSERT_EQ(Crates().size(), 0u);
  const int start = Coins();

  // Buy a burger crate, then a fries crate, then a cola crate: the slots are full.
  for (int b = 0; b < 3; ++b) {
    Tap(ButtonPoint(b));
    Seconds(0.3);
  }
  ASSERT_EQ(Crates().size(), 3u);
  const int price = (start - Coins()) / 3;
  EXPECT_GT(price, 0);
  EXPECT_EQ(Coins(), start - 3 * price);
  // One more attempt: the message, and no charge.
  Tap(ButtonPoint(0));
  EXPECT_TRUE(OutOfSpaceShowing());
  Seconds(1);
  EXPECT_EQ(Coins(), start - 3 * price);
  EXPECT_EQ(Crates().size(), 3u);

  // Tap the burger crate empty: its dishes land on the grid and the slot frees.
  game::BaseCrate* burgers = Crates()[0];
  ASSERT_EQ(burgers->GetResourceProperty()->TypeRes, ResourceType::Burger);
  const int dishes = EmptyCrate(*burgers);
  EXPECT_GE(dishes, 3);
  EXPECT_EQ(Crates().size(), 2u);
  for (const auto& d : Stage()) EXPECT_TRUE(Is(d.Get(), ResourceTier::First, ResourceType::Burger));

  // Hold one burger: the others fly in and a second-tier burger appears.
  BaseResource* hub = Stage()[0].Get();
  const glm::vec2 finger = ScreenPointOf(hub->GetTransform().Position() + glm::vec3(0, 0.3f, 0));
  Down(finger);
  Keep(finger, 1.5);
  Up(finger);
  Seconds(1.5);
  BaseResource* merged = nullptr;
  for (const auto& d : Stage()) {
    if (Is(d.Get(), ResourceTier::Second, ResourceType::Burger)) merged = d.Get();
  }
  ASSERT_NE(merged, nullptr);

  // Sell it: the coins come after their flight.
  const int beforeSale = Coins();
  const glm::vec2 box = CarryOverSellBox(ScreenPointOf(merged->GetTransform().Position() + glm::vec3(0, 0.3f, 0)));
  Up(box);
  Seconds(3);
  EXPECT_EQ(Coins(), beforeSale + static_cast<int>(std::lround(merged->Price() / 2.25)));
  EXPECT_GT(Coins(), beforeSale);

  // Reload: the same buttons and the two crates left, holding what they held.
  Seconds(1.5);  // past the save window
  const std::string saved = Stored();
  // The purchase table: one record per dish type bought; each slot names the
  // crate it holds (an emptied one keeps naming its last), whether it is open,
  // and how many dishes a closed one has left.
  EXPECT_NE(saved.find(
                R"("PlatformButtonData":{"PlatformList":[{"RestarauntType":0,"ButtonPropertys":[)"
                R"({"TierRes":0,"TypeRes":0,"CountBuy":1},{"TierRes":0,"TypeRes":1,"CountBuy":1},)"
                R"({"TierRes":0,"TypeRes":2,"CountBuy":1}],"SlotsWithItem":[)"
                R"({"IsOpen":true,"ItemInSlots":{"TierRes":0,"TypeRes":0,"CountBuy":0}},)"
                R"({"IsOpen":false,"ItemInSlots":{"TierRes":0,"TypeRes":1,"CountBuy":0},"quantityOfRecources":6},)"
                R"({"IsOpen":false,"ItemInSlots":{"TierRes":0,"TypeRes":2,"CountBuy":0},"quantityOfRecources":6}]}]})"),
            std::string::npos)
      << saved.substr(saved.find("PlatformButtonData"), 500);
  std::vector<std::string> counts;
  for (const auto& b : Platform().buttons) counts.push_back(b.Button->count->text);
  Boot(saved);
  const std::vector<game::BaseCrate*> after = Crates();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0]->GetResourceProperty()->TypeRes, ResourceType::FrenchFries);
  EXPECT_EQ(after[1]->GetResourceProperty()->TypeRes, ResourceType::Cola);
  Seconds(0.1);  // their first frame
  for (const game::BaseCrate* c : after) EXPECT_EQ(c->quantityOfRecources, 6);
  for (size_t b = 0; b < counts.size(); ++b) EXPECT_EQ(Platform().buttons[b].Button->count->text, counts[b]);
  EXPECT_EQ(counts[0], "1/8 ");
}

}  // namespace
