// The served-order loop of the default content, played through the finger: a
// client walks in, sits and shows its order; the player merges the asked dish
// and taps the order button; the cook carries the dish over and throws it; the
// client pays when its coins reach the counter and leaves, and the next client
// comes. A client nobody serves runs out of patience and leaves unpaid.
#include <set>
#include <vector>

#include "engine/platform/log.h"
#include "game/restaurants/client_npc_ai.h"
#include "game/restaurants/cook_npc_ai.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/scenario/scenario_fixture.h"

namespace {

using game::BaseResource;
using game::ClientNpcAI;
using game::StageTier;

class ServedOrder : public ScenarioTest {
 protected:
  game::RestarauntData& Restaurant(StageTier tier) const {
    return *game::PlayerRestarauntData::Instance()->RestarauntFor(tier);
  }
  std::vector<ClientNpcAI*> ClientsOf(StageTier tier) const {
    std::vector<ClientNpcAI*> found;
    for (ClientNpcAI* c : host->FindObjectsOfType<ClientNpcAI>())
      if (c->restarauntThis.Get() == &Restaurant(tier)) found.push_back(c);
    return found;
  }
  // The first client of the fast-food restaurant to sit down.
  ClientNpcAI* SeatedClient(double seconds = 40) {
    for (int i = 0; i < seconds * 64; ++i) {
      for (ClientNpcAI* c : ClientsOf(StageTier::FastFoodRestaurant))
        if (c->IsSeated()) return c;
      Frames(1);
    }
    return nullptr;
  }
  // A dish jumping onto the first grid, as a crate releases it.
  BaseResource* DropDish(game::ResourceTier tier, game::ResourceType type, glm::vec3 at) {
    BaseResource* templ = game::ResourceTemplatesHolderController::Instance()->GetConcreteResoure(tier, type);
    BaseResource* dish =
        game::PoolManager::Instance()->ReuseObject(*templ, at + glm::vec3(-1, 2, 0), glm::quat(1, 0, 0, 0));
    dish->MoveToPositionOnGrid(at);
    return dish;
  }
  // The ordered dish, merged by the finger from three of the tier below.
  BaseResource* MergeOrderedDish(const BaseResource& order) {
    const auto below = static_cast<game::ResourceTier>(static_cast<int>(order.tier) - 1);
    BaseResource* hub = DropDish(below, order.type, CellPoint(1, 1));
    DropDish(below, order.type, CellPoint(3, 0));
    DropDish(below, order.type, CellPoint(3, 2));
    Seconds(1.5);
    const glm::vec2 finger = ScreenPointOf(hub->GetTransform().Position());
    Down(finger);
    Keep(finger, 1.5);
    Up(finger);
    Seconds(0.5);
    for (const auto& d : Stage())
      if (Is(d.Get(), order.tier, order.type)) return d.Get();
    return nullptr;
  }
  glm::vec2 ButtonPoint(const ClientNpcAI& client) const {
    return ScreenPointOf(client.objectOrder.ButtonOrder->GetTransform().Position());
  }
};

TEST_F(ServedOrder, AMergedDishIsTappedOverCarriedByTheCookAndPaidForThenTheNextClientComes) {
  Boot();
  ClientNpcAI* client = SeatedClient();
  ASSERT_NE(client, nullptr) << "no client sat down";
  Seconds(0.5);
  const BaseResource* order = client->ordersNPC.Resource();
  ASSERT_NE(order, nullptr);
  ASSERT_GE(static_cast<int>(order->tier), 1) << "orders start at the second tier";
  EXPECT_TRUE(client->objectOrder.ObjectOrder->ActiveInHierarchy());
  EXPECT_EQ(client->objectOrder.SpriteOder->sprite, order->GetSprite()) << "the bubble shows the asked dish";
  EXPECT_FALSE(client->objectOrder.ButtonOrder->CanClick());

  BaseResource* dish = MergeOrderedDish(*order);
  ASSERT_NE(dish, nullptr) << "the merge made the asked dish";
  EXPECT_TRUE(client->IsHaveOrderTrue());
  EXPECT_TRUE(client->objectOrder.ButtonOrder->CanClick()) << "the order button lights";
  EXPECT_GT(client->objectOrder.ButtonOrder->GetTransform().LocalScale().x, 0.7f);

  const int coins = Coins();
  engine::Handle<ClientNpcAI> served(client);
  Tap(ButtonPoint(*client));
  ASSERT_TRUE(client->isOrderCook) << "the tap handed the order over";
  EXPECT_TRUE(dish->IsFlyToCook());
  game::CookNpcAI* cook = Restaurant(StageTier::FastFoodRestaurant).Cook();
  bool carried = false, paid = false;
  client->AddAction_CompleteOrder([&] { paid = true; });
  for (int i = 0; i < 64 * 20 && !paid; ++i) {
    Frames(1);
    carried = carried || !cook->itemCook.empty();
  }
  EXPECT_TRUE(carried) << "the cook carried the dish";
  ASSERT_TRUE(paid) << "the thrown dish reached the client";
  Seconds(0.5);
  EXPECT_EQ(Coins(), coins) << "the coin is still hopping";
  Seconds(0.6);
  EXPECT_TRUE(served->IsLeaving()) << "a second after being served";
  Seconds(3);
  EXPECT_EQ(Coins(), coins + order->Price()) << "the dish's price, once the coin reached the counter";
  Seconds(30);
  EXPECT_FALSE(served) << "the client walked out and was removed";
  int seated = 0;
  for (ClientNpcAI* c : ClientsOf(StageTier::FastFoodRestaurant)) seated += c->IsSeated() ? 1 : 0;
  EXPECT_EQ(seated, 2) << "the next client took the free seat";
}

TEST_F(ServedOrder, AnOrderNobodyServesFillsTheRingAndTheClientLeavesAngryAndUnpaid) {
  Boot();
  ClientNpcAI* client = SeatedClient();
  ASSERT_NE(client, nullptr);
  const int coins = Coins();
  engine::Handle<ClientNpcAI> waiting(client);
  const double seatedAt = host->GetClock().Time();
  while (waiting && !waiting->IsAngry() && host->GetClock().Time() - seatedAt < 60) Frames(1);
  ASSERT_TRUE(waiting && waiting->IsAngry());
  EXPECT_NEAR(host->GetClock().Time() - seatedAt, waiting->timeToGoBack, 0.5) << "patience runs from the seat";
  EXPECT_FLOAT_EQ(waiting->objectOrder.Background->Arc(), 360);
  EXPECT_FALSE(waiting->objectOrder.ObjectOrder->ActiveSelf());
  Seconds(1.9);
  EXPECT_FALSE(waiting->IsLeaving());
  Seconds(0.2);
  EXPECT_TRUE(waiting->IsLeaving()) << "two seconds after the ring filled";
  Seconds(30);
  EXPECT_FALSE(waiting);
  EXPECT_EQ(Coins(), coins);
}

// Nobody plays for ten minutes while three restaurants are open: every client
// that came in goes out again, none stands anywhere for good.
TEST_F(ServedOrder, TenMinutesOfThreeRestaurantsClientsAllLeaveAgain) {
  Boot(R"({"Game":{"Coins":{"Value":1000000}},"ruleThemAllData":{"playerLevel":{"Value":20}}})");
  ASSERT_GE(Coins(),
            Restaurant(StageTier::AsianRestaurant).GetPrice() + Restaurant(StageTier::ItalianRestaurant).GetPrice());
  Restaurant(StageTier::AsianRestaurant).BuyRestaraunt();
  Restaurant(StageTier::ItalianRestaurant).BuyRestaraunt();
  engine::LogCapture log;
  struct Visit {
    engine::Handle<ClientNpcAI> client;
    double cameAt;
  };
  std::vector<Visit> visits;
  std::set<int> seen;
  std::set<StageTier> restaurants;
  for (int second = 0; second < 600; ++second) {
    Seconds(1);
    for (ClientNpcAI* c : host->FindObjectsOfType<ClientNpcAI>()) {
      if (!c->restarauntThis || !seen.insert(c->Object().InstanceId()).second) continue;
      visits.push_back({c, host->GetClock().Time()});
      restaurants.insert(c->restarauntThis->TierRestaraunt());
    }
  }
  EXPECT_EQ(restaurants.size(), 3u) << "clients came to all three restaurants";
  // Walking in and out takes about 20 s and patience is 40 s, with 2 s of anger.
  const double longestVisit = 120;
  int finished = 0;
  for (const Visit& v : visits) {
    if (host->GetClock().Time() - v.cameAt < longestVisit) continue;
    EXPECT_FALSE(v.client) << "a client that came at " << v.cameAt << " s is still there";
    ++finished;
  }
  EXPECT_GT(finished, 20);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "could not reach")) << "nobody had to be put anywhere";
}

}  // namespace
