/*
 * Takes clients through a visit in a simulated game and checks what each stage leaves behind:
 * sitting down, waiting while a ring fills, being served or turning angry, paying and leaving. The
 * tests step frames until a client is seated before they lay a dish or tap its order. A tap sends
 * the dish to the cook, whose throw ends in the client's complete-order callback, and the tests
 * read times, coins and store writes there. The last tests feed in incomplete data and expect the
 * visit to end all the same, with the problem logged.
 */
#include "game/restaurants/client_npc_ai.h"

#include "engine/platform/log.h"
#include "game/restaurants/client_fixture.h"
#include "game/save/save_load_system.h"

namespace {

using game::ClientNpcAI;

class Clients : public ClientTest {
 protected:
  // Without agents a leaving client is out within frames: gone counts as having left.
  static bool HasLeft(const engine::Handle<ClientNpcAI>& client) { return !client || client->IsLeaving(); }
};

TEST_F(Clients, AClientWalksTheWholePathToAFreeSeatAndOrdersTheCataloguesDish) {
  ClientNpcAI* client = SendClient();
  UntilSeated(*client);
  const int seat = client->SeatIndex();
  // Stops the test here, because the index is used as a subscript right below and a negative one
  // would read outside the seats.
  ASSERT_GE(seat, 0);
  EXPECT_EQ(restaurant->positionsForNPCs[seat].CheckClient(), &client->Object());
  EXPECT_FALSE(restaurant->positionsForNPCs[seat].CheckOpenPos()) << "the seat is taken";
  EXPECT_EQ(client->GetTransform().Position(), restaurant->positionsForNPCs[seat].NpcPoint->GetTransform().Position());
  EXPECT_EQ(client->ordersNPC.Resource(), ordered);
  EXPECT_EQ(client->objectOrder.SpriteOder->sprite, ordered->GetSprite());
  Seconds(0.5);
  EXPECT_NEAR(client->objectOrder.ObjectOrder->GetTransform().LocalScale().x, 1, 0.05) << "the bubble grew in";
  EXPECT_FALSE(client->objectOrder.ButtonOrder->CanClick()) << "nothing to serve yet";
}

TEST_F(Clients, WithoutTheDishThePatienceRingFillsThenTheClientTurnsAngryAndLeavesUnpaid) {
  ClientNpcAI* client = SendClient();
  UntilSeated(*client);
  const int coins = Coins();
  // Taken once the client sits, so the walk does not count as patience. The 20-second cap ends the
  // loop if the client never turns angry.
  const double seatedAt = host->GetClock().Time();
  while (!client->IsAngry() && host->GetClock().Time() - seatedAt < 20) Frames(1);
  EXPECT_NEAR(host->GetClock().Time() - seatedAt, kPatience, 3 * kFrame);
  EXPECT_FALSE(client->objectOrder.ObjectOrder->ActiveSelf()) << "the bubble gives way to the angry face";
  // A handle and not the raw pointer: the client is removed during the steps below, and the handle
  // then reads as empty, which HasLeft counts as gone.
  engine::Handle<ClientNpcAI> gone(client);
  EXPECT_FALSE(HasLeft(gone));
  // The two steps bracket a two-second angry pause: still there after 1.9 seconds, gone after 2.1.
  Seconds(1.9);
  EXPECT_FALSE(HasLeft(gone));
  Seconds(0.2);
  EXPECT_TRUE(HasLeft(gone));
  // The client's seat was not noted and may have been either one, so both must be free.
  EXPECT_TRUE(restaurant->positionsForNPCs[0].CheckOpenPos() && restaurant->positionsForNPCs[1].CheckOpenPos())
      << "the seat is free again";
  Frames(10);
  EXPECT_FALSE(gone) << "the client is removed at the street";
  EXPECT_EQ(Coins(), coins);
}

TEST_F(Clients, AMatchingDishStopsTheRingAndItsRemovalStartsItAgainFromEmpty) {
  ClientNpcAI* client = SendClient();
  UntilSeated(*client);
  Seconds(6);
  game::RadialFilling& ring = *client->objectOrder.Background;
  // Six seconds fill the share 6 / kPatience of a full turn; the five degrees leave room for a few
  // frames of delay.
  EXPECT_NEAR(ring.Arc(), 6 / kPatience * 360, 5);
  game::BaseResource* dish = LayOrdered();
  EXPECT_TRUE(client->IsHaveOrderTrue());
  EXPECT_TRUE(client->objectOrder.ButtonOrder->CanClick());
  const float held = ring.Arc();
  Seconds(2);
  EXPECT_FLOAT_EQ(ring.Arc(), held) << "the ring waits while the dish is there";
  dish->RemoveFromScene();
  EXPECT_FALSE(client->IsHaveOrderTrue());
  EXPECT_FALSE(client->objectOrder.ButtonOrder->CanClick());
  Frames(2);
  EXPECT_LT(ring.Arc(), 10) << "patience starts again";
  // The ring needs the whole kPatience again. Had it gone on from the six seconds already spent,
  // the client would be angry about five seconds before this check.
  Seconds(kPatience - 1);
  EXPECT_FALSE(client->IsAngry());
  Seconds(1.1);
  EXPECT_TRUE(client->IsAngry());
}

TEST_F(Clients, ATappedOrderGoesToTheCookWhoThrowsItAndTheClientPaysAndLeaves) {
  ClientNpcAI* client = SendClient();
  UntilSeated(*client);
  game::BaseResource* dish = LayOrdered();
  const int coins = Coins();
  const int xp = levels->GetCurrentXp();
  TapOrder(*client);
  EXPECT_TRUE(client->isOrderCook);
  EXPECT_TRUE(dish->IsFlyToCook());
  // The cook goes to the seat at once and waits there for the dish to reach its hands.
  double thrownAt = -1, servedAt = -1;
  // Both times start at -1 for "not yet", which is what the loop below tests to know when to stop.
  client->AddAction_CompleteOrder([&] { servedAt = host->GetClock().Time(); });
  // At most 320 single frames, so a client that is never served fails the assertion below and does
  // not hang the test.
  for (int i = 0; i < 64 * 5 && servedAt < 0; ++i) {
    Frames(1);
    // The throw is recognised by the first frame in which the cook is serving with empty hands.
    // Empty hands alone would not do, as they are also empty before the dish arrives.
    if (thrownAt < 0 && cook->IsServing() && cook->itemCook.empty()) thrownAt = host->GetClock().Time();
  }
  ASSERT_GT(servedAt, 0) << "the client was never served";
  EXPECT_NEAR(servedAt - thrownAt, game::CookNpcAI::kThrowTime, 2 * kFrame);
  EXPECT_FALSE(dish->IsInScene()) << "the dish went into the cook's hands";
  EXPECT_EQ(Coins(), coins + ordered->Price()) << "no coin to fly: the coins are credited at once";
  EXPECT_EQ(levels->GetCurrentXp(), xp + kXp);
  engine::Handle<ClientNpcAI> paid(client);
  // Still there after 0.9 seconds and gone after 1.1: a paid client lingers for one second, not
  // the two of an angry one.
  Seconds(0.9);
  EXPECT_FALSE(HasLeft(paid));
  Seconds(0.2);
  EXPECT_TRUE(HasLeft(paid));
  Seconds(1);
  EXPECT_TRUE(cook->isGoBack) << "the queue is empty: the cook walks home";
}

// Coins and XP of one payment are one write: a crash right after it cannot
// keep the one and lose the other.
TEST_F(Clients, APaymentReachesTheStoreInOneWriteWithItsCoinsAndXp) {
  ClientNpcAI* client = SendClient();
  UntilSeated(*client);
  LayOrdered();
  Seconds(1.5);  // quiet: the next change writes at once
  TapOrder(*client);
  int writesBefore = Writes(), writesAtServe = -1;
  game::SaveLoadData stored;
  client->AddAction_CompleteOrder([&] {
    writesAtServe = Writes();
    // Reads the store at the moment of serving, so a later write cannot hide a missing value. A
    // failed ASSERT inside a lambda leaves the lambda and not the test.
    ASSERT_TRUE(game::SaveLoadSystem::ParseDocument(Stored(), stored, nullptr));
  });
  for (int i = 0; i < 64 * 5 && writesAtServe < 0; ++i) {
    // Refreshed before every frame, so after the loop it holds the count from just before the
    // serving frame. Writes made earlier, for example by the tap, are left out of the difference.
    writesBefore = Writes();
    Frames(1);
  }
  ASSERT_GE(writesAtServe, 0) << "the client was never served";
  EXPECT_EQ(writesAtServe - writesBefore, 1);
  EXPECT_EQ(stored.Game.Coins.Value(), Coins());
  EXPECT_EQ(stored.ruleThemAllData.playerXp.Value(), levels->GetCurrentXp());
}

TEST_F(Clients, OneDishForTwoClientsServesTheFirstTapOnly) {
  ClientNpcAI* first = SendClient();
  ClientNpcAI* second = SendClient();
  UntilSeated(*first);
  UntilSeated(*second);
  EXPECT_NE(first->SeatIndex(), second->SeatIndex());
  LayOrdered();
  // A dish on the table is not reserved for one client: it matches both orders until a tap sends
  // it flying.
  EXPECT_TRUE(first->IsHaveOrderTrue() && second->IsHaveOrderTrue());
  TapOrder(*first);
  TapOrder(*second);
  EXPECT_TRUE(first->isOrderCook);
  EXPECT_FALSE(second->isOrderCook) << "the only dish is already flying";
  TapOrder(*first);
  // Adds the seats still queued to the one being served, where a negative nowPos means none. One
  // hand-over gives 0 + 1 = 1; a repeated one would give 2.
  EXPECT_EQ(cook->_transformPoint.size() + (cook->nowPos >= 0 ? 1 : 0), 1u) << "a second tap sends nothing more";
}

TEST_F(Clients, WithAutomationTheButtonShowsTheCooksSignAndTheCookHandsOrdersOver) {
  restaurant->isAutoBuy = true;
  cook->SetIdleStart();
  ClientNpcAI* client = SendClient();
  UntilSeated(*client);
  LayOrdered();
  game::ButtonOrder& button = *client->objectOrder.ButtonOrder;
  EXPECT_EQ(button.Object().GetComponent<engine::SpriteRenderer>()->sprite, "auto");
  EXPECT_FALSE(button.Object().GetComponent<engine::SphereCollider>()->Enabled()) << "no taps";
  bool served = false;
  // No order is tapped in this test, so the callback can run only if the cook takes the order up
  // without the player.
  client->AddAction_CompleteOrder([&] { served = true; });
  Seconds(5);
  EXPECT_TRUE(served) << "handed over by the cook, brought and paid for";
}

TEST_F(Clients, TheTutorialHearsHandOversUntilTheFirstClientIsGone) {
  int heard = 0;
  ClientNpcAI::TutorialAction().Subscribe([&] { ++heard; });
  // The argument is the client's patience, here a single second, so the dish has to be laid and
  // tapped right after the client sits.
  ClientNpcAI* client = SendClient(1);
  UntilSeated(*client);
  LayOrdered();
  TapOrder(*client);
  EXPECT_EQ(heard, 1);
  Seconds(5);
  EXPECT_TRUE(AllClients().empty());
  // The test never unsubscribes its listener: the event itself has to be emptied by the end of the
  // first client's visit.
  EXPECT_TRUE(ClientNpcAI::TutorialAction().Empty());
}

// Broken designer data never keeps a client, its seat or the next client waiting.
TEST_F(Clients, APathWithoutPointsSendsItsClientsByAnotherPath) {
  // Capturing starts before the template is made, so messages from any later step are caught.
  engine::LogCapture log;
  engine::SceneObject* templ = MakeClientTemplate();
  auto* empty = Controller<game::WaypointSystem>("EmptyPath");
  empty->restarauntData = restaurant;
  restaurant->waypointSystems = {empty, path};
  restaurant->clientNpcAIs = {templ};
  restaurant->timeToWaitSpawn = 0.5f;
  // Eight clients for two seats: two get a seat of their own and the other six share seat 0, so
  // none is held back for want of a place.
  for (int i = 0; i < 8; ++i) restaurant->SpawnAI();
  // Slightly longer than the 0.5-second spawn wait, so all eight have appeared. Having no agents,
  // they are seated almost at once.
  Seconds(0.6);
  EXPECT_EQ(AllClients().size(), 9u) << "eight clients besides the template";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CLIENTS: path 'EmptyPath' has no points"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no navigation agent")) << "a template without an agent is named";
  int seated = 0;
  for (ClientNpcAI* client : AllClients()) seated += client->IsSeated() ? 1 : 0;
  // The template is among the nine objects counted above but never sits, hence eight.
  EXPECT_EQ(seated, 8) << "all came in by the path with points (two seats: the others share seat 0)";
}

TEST_F(Clients, AClientWhoseFloorLeadsNowhereIsPutAtEachPointInTheEnd) {
  engine::LogCapture log;
  ClientNpcAI* client = SendClient(kPatience, true);  // an agent, but no walkable floor anywhere
  // The limit is a multiple of kStuckSeconds because the client may get stuck on the way to
  // several points, one after another. Stepping eight frames at a time only makes the check
  // coarser.
  const double start = host->GetClock().Time();
  while (!client->IsSeated() && host->GetClock().Time() - start < 10 * ClientNpcAI::kStuckSeconds) Frames(8);
  EXPECT_TRUE(client->IsSeated()) << "the client still reached its seat";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CLIENTS:"));
}

TEST_F(Clients, AnOrderWithoutADishTemplateEndsInTheClientLeaving) {
  engine::LogCapture log;
  // Has to come before SendClient: the order is chosen while the client is being sent, as the
  // error is already logged when that call returns.
  game::CratesTemplateHolder::Instance()->restaraunt[0].FoodList[0].ResourceFoodStep[0].ResourceBase.Reset();
  ClientNpcAI* hungry = SendClient(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CLIENTS: no dish to order"));
  UntilSeated(*hungry);
  engine::Handle<ClientNpcAI> client(hungry);
  // One second of patience and two seconds of anger make three, so four leave time to go.
  Seconds(4);
  EXPECT_FALSE(client) << "nothing to serve: the client gives up and goes";
}

}  // namespace
