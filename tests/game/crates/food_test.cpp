/*
 * Checks how a food turns weighted order steps into dishes. SetNewArrayRandom spreads the
 * percentages over a shuffled table of step positions, and DrawDish takes a position from that
 * table, finds the step's tier and moves it into the window allowed by the lowest tier.
 * SwitchPercent changes the percentages and refills the table itself. A draw therefore needs a
 * filled table, so the tests either call SetNewArrayRandom or write Array by hand to fix the
 * outcome. The last test covers the separate lookup of crate templates by tier.
 */
#include "game/crates/food.h"

#include <map>
#include <vector>

#include "engine/platform/log.h"
#include "game/crates/crate.h"
#include "game/resources/dish_classes.h"
#include "host_fixture.h"

namespace {

using game::Food;
using game::ResourceTier;

// A burger food with order steps of the given tiers and percentages.
class FoodTable : public HostTest {
 protected:
  // The object is inactive because it serves as a template. FoodTier1 is used for all tiers, since
  // the tests tell the dishes apart by the tier field alone.
  game::BaseResource* Dish(ResourceTier tier) {
    auto* o = host.CreateObject("Dish");
    o->SetActive(false);
    auto* dish = o->AddComponent<game::FoodTier1>();
    dish->tier = tier;
    return dish;
  }
  // Fills only the steps; the table is left for the caller to fill.
  Food Make(const std::vector<std::pair<ResourceTier, int>>& steps) {
    Food food;
    for (const auto& [tier, percent] : steps) food.ResourceFoodStep.push_back({Dish(tier), percent});
    return food;
  }
  Food Standard() {
    return Make(
        {{ResourceTier::Second, 40}, {ResourceTier::Third, 30}, {ResourceTier::Fourth, 20}, {ResourceTier::Fifth, 10}});
  }
  // The keys are positions in ResourceFoodStep, not tiers: in Standard, key 0 stands for the
  // Second step.
  static std::map<int, int> Histogram(const Food& food) {
    std::map<int, int> counts;
    for (int v : food.Array) ++counts[v];
    return counts;
  }
  static std::vector<int> Percents(const Food& food) {
    std::vector<int> out;
    for (const auto& step : food.ResourceFoodStep) out.push_back(step.Percent);
    return out;
  }
};

TEST_F(FoodTable, TheTableHoldsEachStepPositionAsOftenAsItsPercentage) {
  Food food = Standard();
  food.SetNewArrayRandom();
  EXPECT_EQ(Histogram(food), (std::map<int, int>{{0, 40}, {1, 30}, {2, 20}, {3, 10}}));
  const std::array<int, Food::TableSize> first = food.Array;
  food.SetNewArrayRandom();
  EXPECT_EQ(Histogram(food), (std::map<int, int>{{0, 40}, {1, 30}, {2, 20}, {3, 10}}));
  // Two shuffles could agree by chance, but with this many arrangements that is not a practical
  // concern.
  EXPECT_NE(food.Array, first) << "each fill is shuffled anew";
}

TEST_F(FoodTable, PercentagesBeyondAHundredStopAtTheHundredthEntryAndNonPositiveOnesWriteNothing) {
  Food food = Make({{ResourceTier::Second, 70}, {ResourceTier::Third, -5}, {ResourceTier::Fourth, 50}});
  food.SetNewArrayRandom();
  // The first step takes 70 entries, the one with -5 takes none, and the third gets the remaining
  // 30 of its 50. Position 1 is missing, yet the third step keeps its position 2.
  EXPECT_EQ(Histogram(food), (std::map<int, int>{{0, 70}, {2, 30}}));
}

TEST_F(FoodTable, AShiftMovesWeightFromAnInnerStepAndItsPredecessorToItsSuccessor) {
  struct Case {
    std::vector<ResourceTier> shifts;
    std::vector<int> percents;
  };
  // A shift takes 10 from the step before the matched one and 5 from the matched one, and gives 15
  // to the step after it, so the sum stays 100. Third turns 40, 30, 20, 10 into 30, 25, 35, 10; a
  // following Fourth works on that result and gives 30, 15, 30, 25.
  const Case cases[] = {
      {{ResourceTier::Third}, {30, 25, 35, 10}},  {{ResourceTier::Third, ResourceTier::Fourth}, {30, 15, 30, 25}},
      {{ResourceTier::Second}, {40, 30, 20, 10}},  // the first step is never the matched one
      {{ResourceTier::Fifth}, {40, 30, 20, 10}},   // nor the last
      {{ResourceTier::First}, {40, 30, 20, 10}},   // no step of that tier
  };
  for (const Case& c : cases) {
    Food food = Standard();
    for (ResourceTier tier : c.shifts) food.SwitchPercent(tier);
    EXPECT_EQ(Percents(food), c.percents);
    std::map<int, int> expected;
    for (size_t i = 0; i < c.percents.size(); ++i) expected[static_cast<int>(i)] = c.percents[i];
    EXPECT_EQ(Histogram(food), expected) << "the table is refilled from the shifted percentages";
  }
}

TEST_F(FoodTable, AnOrderStaysWithinTheButtonTierAndTheTwoAboveIt) {
  struct Case {
    ResourceTier minTier;
    int drawnStep;
    ResourceTier ordered;
  };
  // The window runs from minTier to minTier + 2. Step 2 is a Fourth dish: with Third as the lowest
  // it lies inside and is ordered as it is, with First as the lowest the window ends at Third, so
  // the order becomes Second.
  const Case cases[] = {
      {ResourceTier::Third, 0, ResourceTier::Third},  // below the window: the lowest tier
      {ResourceTier::Third, 1, ResourceTier::Third},  {ResourceTier::Third, 2, ResourceTier::Fourth},
      {ResourceTier::Third, 3, ResourceTier::Fifth},   // minTier + 2 is still inside
      {ResourceTier::First, 2, ResourceTier::Second},  // above the window: one over the lowest
      {ResourceTier::First, 1, ResourceTier::Third},
  };
  Food food = Standard();
  for (const Case& c : cases) {
    // With the same position in every entry, the random draw has just one possible result.
    food.Array.fill(c.drawnStep);
    game::BaseResource* dish = food.DrawDish(c.minTier);
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->tier, c.ordered) << "lowest " << static_cast<int>(c.minTier) << ", step " << c.drawnStep;
  }
}

TEST_F(FoodTable, DrawsFollowTheTableOnceTheWindowIsApplied) {
  Food food = Standard();
  food.SetNewArrayRandom();
  std::map<ResourceTier, int> orders;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) ++orders[food.DrawDish(ResourceTier::Second)->tier];
  // Fifth lies above Second's window and is ordered as Third.
  EXPECT_NEAR(orders[ResourceTier::Second] / double(draws), 0.40, 0.03);
  // Third gets its own 30 percent plus the 10 of Fifth. At 4000 draws the standard deviation is
  // below 0.01, so 0.03 leaves ample room for chance.
  EXPECT_NEAR(orders[ResourceTier::Third] / double(draws), 0.40, 0.03);
  EXPECT_NEAR(orders[ResourceTier::Fourth] / double(draws), 0.20, 0.03);
  EXPECT_EQ(orders[ResourceTier::Fifth], 0);
}

TEST_F(FoodTable, BrokenStepsGiveNoOrderAndSayWhy) {
  engine::LogCapture log;
  Food noSteps;
  EXPECT_EQ(noSteps.DrawDish(ResourceTier::First), nullptr);
  Food food = Make({{ResourceTier::Second, 100}});
  food.Array.fill(3);  // a step the list does not have
  EXPECT_EQ(food.DrawDish(ResourceTier::Second), nullptr);
  Food firstTier = Make({{ResourceTier::First, 100}});
  firstTier.SetNewArrayRandom();  // a first-tier dish writes step −1
  EXPECT_EQ(firstTier.DrawDish(ResourceTier::First), nullptr);
  Food gap = Standard();
  gap.Array.fill(0);
  // Step 0 is a Second dish, below the window, so the draw looks for a step of the lowest tier,
  // Fourth. This succeeds and logs nothing; once that step is erased, the same draw has no dish to
  // give.
  EXPECT_EQ(gap.DrawDish(ResourceTier::Fourth)->tier, ResourceTier::Fourth);
  gap.ResourceFoodStep.Vector().erase(gap.ResourceFoodStep.begin() + 2);  // no Fourth step left
  EXPECT_EQ(gap.DrawDish(ResourceTier::Fourth), nullptr);
  // One error for each null result: no steps, position 3, position -1 and the missing Fourth step.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
}

TEST_F(FoodTable, CratesStopAtTheFourthTier) {
  Food food;
  for (int t = 0; t < 4; ++t) {
    auto* o = host.CreateObject("Crate");
    o->SetActive(false);
    auto* crate = o->AddComponent<game::Crate>();
    crate->tier = static_cast<ResourceTier>(t);
    food.FoodCrates.emplace_back(crate);
  }
  EXPECT_EQ(food.GetFood(ResourceTier::Second)->GetTier(), ResourceTier::Second);
  EXPECT_EQ(food.GetFood(ResourceTier::Fifth)->GetTier(), ResourceTier::Fourth);
  // Index 2 now holds the Fourth crate, so the null result below shows that templates are found by
  // their tier and not by their position, and that no neighbour stands in for a missing one.
  food.FoodCrates.erase(food.FoodCrates.begin() + 2);
  engine::LogCapture log;
  EXPECT_EQ(food.GetFood(ResourceTier::Third), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no crate template of tier Third"));
}

}  // namespace
