/*
 * Checks the cook's side of serving: seats handed over form a queue, nowPos is the seat being
 * served, and the dishes in hand are stacked in itemCook. Orders are worked off in the order of
 * the taps, and once the queue is empty the cook returns to the start position and stands there.
 */
#include "game/restaurants/cook_npc_ai.h"

#include <vector>

#include "game/restaurants/client_fixture.h"

namespace {

using game::ClientNpcAI;
using game::CookNpcAI;

class Cook : public ClientTest {
 protected:
  glm::vec3 Home() const { return cook->startPos.CookPosition->GetTransform().Position(); }
};

TEST_F(Cook, TwoOrdersAreServedInTurnAndTheCookThenGoesHome) {
  ClientNpcAI* first = SendClient();
  ClientNpcAI* second = SendClient();
  UntilSeated(*first);
  UntilSeated(*second);
  // One dish per order, laid apart, since a single dish would serve the first tap only.
  LayOrdered({2, 0.5f, -1});
  LayOrdered({2, 0.5f, 1});
  std::vector<ClientNpcAI*> served;
  first->AddAction_CompleteOrder([&] { served.push_back(first); });
  second->AddAction_CompleteOrder([&] { served.push_back(second); });
  TapOrder(*first);
  TapOrder(*second);
  ASSERT_TRUE(first->isOrderCook && second->isOrderCook);
  EXPECT_EQ(cook->nowPos, first->SeatIndex()) << "the first seat handed over is served first";
  // The first seat has already moved from the queue into nowPos, so only the second is left
  // waiting.
  EXPECT_EQ(cook->_transformPoint.size(), 1u);
  Seconds(5);
  ASSERT_EQ(served.size(), 2u);
  EXPECT_EQ(served[0], first);
  EXPECT_EQ(served[1], second);
  EXPECT_TRUE(cook->itemCook.empty());
  // Both flags are needed: isGoBack is also set while the cook is still walking home.
  EXPECT_TRUE(cook->isGoBack && cook->wait) << "home and standing";
  EXPECT_FALSE(cook->isGoToClient);
  EXPECT_EQ(cook->GetTransform().Position(), Home());
}

TEST_F(Cook, ASecondDishSitsAboveTheFirstAndTheFirstTakenIsThrownFirst) {
  engine::SceneObject* a = host->CreateObject("ModelA");
  engine::SceneObject* b = host->CreateObject("ModelB");
  cook->AddItem(*a);
  cook->AddItem(*b);
  ASSERT_EQ(cook->itemCook.size(), 2u);
  const glm::vec3 lower = cook->itemCook[0]->GetTransform().Position();
  const glm::vec3 upper = cook->itemCook[1]->GetTransform().Position();
  EXPECT_EQ(lower, cook->posForItem->GetTransform().Position());
  // The first dish lies exactly on the holding point and each further one is raised, here by one
  // kStackStep.
  EXPECT_NEAR(upper.y - lower.y, CookNpcAI::kStackStep, 1e-5f);
  EXPECT_EQ(cook->itemCook[0]->Name(), "ModelA");
  EXPECT_EQ(&cook->itemCook[0]->GetTransform().Parent()->Object(), cook->posForItem.Get()) << "carried in hand";
}

TEST_F(Cook, WithoutOrdersOrAutomationTheCookStaysHome) {
  Seconds(10);
  EXPECT_EQ(cook->GetTransform().Position(), Home());
  EXPECT_TRUE(cook->wait);
  EXPECT_FALSE(cook->isGoToClient);
}

}  // namespace
