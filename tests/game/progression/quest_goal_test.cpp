/*
 * Checks the goal of a quest by itself: how a goal made without a count picks its tier, and how
 * offered dishes are matched and counted. Dishes are made in a bare host and given straight to the
 * goal, so no quest line or registry takes part.
 */
#include "game/progression/quest_goal.h"

#include <set>

#include "game/game_fixture.h"
#include "game/resources/dish_classes.h"

namespace {

using game::QuestGoal;
using game::ResourceTier;
using game::ResourceType;

class Goal : public GameTest {
 protected:
  void SetUp() override { StartHost("", 7); }
  // The component class is the same for every dish; the type and tier set here are what the goal
  // compares.
  game::BaseResource* Dish(ResourceType type, ResourceTier tier) {
    auto* dish = host->CreateObject("dish")->AddComponent<game::FoodTier1>();
    dish->type = type;
    dish->tier = tier;
    return dish;
  }
};

TEST_F(Goal, ATradersWishIsOneDishOfATierFromTheLowestAskedToTheTop) {
  for (int minTier = 0; minTier < game::ResourceTierCount; ++minTier) {
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
      const QuestGoal wish(ResourceType::Ramen, static_cast<ResourceTier>(minTier));
      EXPECT_EQ(wish.type, ResourceType::Ramen);
      EXPECT_EQ(wish.quantityOfResourcesNeded, 1);
      EXPECT_EQ(wish.currentQuantityOfResources, 0);
      drawn.insert(static_cast<int>(wish.tier));
    }
    // Lowest, highest and number of distinct tiers together show that no tier in the range is left
    // out and none below it is drawn.
    EXPECT_EQ(*drawn.begin(), minTier);
    EXPECT_EQ(*drawn.rbegin(), static_cast<int>(ResourceTier::Fifth)) << "the top tier is a possible wish";
    EXPECT_EQ(drawn.size(), static_cast<size_t>(game::ResourceTierCount - minTier));
  }
}

TEST_F(Goal, CountsOnlyItsDishAndStopsCountingOnceReached) {
  QuestGoal goal(ResourceType::Pizza, ResourceTier::Second, 2, 0);
  int counted = 0;
  // Tells whether the dish matched, apart from the return value, which tells whether the goal is
  // reached. It starts true so that the first mismatch has to change it.
  bool right = true;
  EXPECT_FALSE(goal.TryCompleteGoal(*Dish(ResourceType::Pizza, ResourceTier::First), {}, right, [&] { ++counted; }));
  EXPECT_FALSE(right);
  EXPECT_FALSE(goal.TryCompleteGoal(*Dish(ResourceType::Pasta, ResourceTier::Second), {}, right, [&] { ++counted; }));
  EXPECT_FALSE(right);
  // The first match makes 1 of 2: the flag turns true, but the goal is not reached yet.
  EXPECT_FALSE(goal.TryCompleteGoal(*Dish(ResourceType::Pizza, ResourceTier::Second), {}, right, [&] { ++counted; }));
  EXPECT_TRUE(right);
  EXPECT_TRUE(goal.TryCompleteGoal(*Dish(ResourceType::Pizza, ResourceTier::Second), {}, right, [&] { ++counted; }));
  EXPECT_TRUE(goal.TryCompleteGoal(*Dish(ResourceType::Pizza, ResourceTier::Second), {}, right, [&] { ++counted; }))
      << "a reached goal still answers done";
  EXPECT_TRUE(right);
  EXPECT_EQ(counted, 2) << "and counts nothing more";
  EXPECT_EQ(goal.GetcurrentQuantityOfResources(), 2);
}

}  // namespace
