// The economy rules of content/tables/README.md, checked on the tables the
// content is built from: a price that breaks one fails here, naming the dish
// or the crate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/economy/tuning_tables.h"

namespace {

// The sell box's divisor (kSaleDivisor in the game's dish code).
constexpr double kSaleDivisor = 2.25;

class EconomyTables : public ::testing::Test {
 protected:
  game::DishTable dishes;
  game::CrateTable crates;

  // A table that does not load fails here with the loader's message, and the fatal assert keeps
  // the test body from running on it.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game::LoadDishTable(std::string(MERGEROW_CONTENT_DIR) + "/tables/dishes.json", dishes, &error))
        << error;
    ASSERT_TRUE(game::LoadCrateTable(std::string(MERGEROW_CONTENT_DIR) + "/tables/crates.json", crates, &error))
        << error;
  }
  // Rounds to the nearest coin, halves up: a price of 10 gives 4.44 and sells for 4, a price of 6
  // gives 2.67 and sells for 3. Tier 0 sells for nothing, whatever its price.
  static int Sale(const game::DishPrices& d, size_t tier) {
    return tier == 0 ? 0 : static_cast<int>(std::floor(d.prices[tier] / kSaleDivisor + 0.5));
  }
  // Coins the sell box gives for `count` dishes merged once, three into one.
  static int MergedSale(const game::DishPrices& d, size_t tier, int count) {
    // Seven dishes make two of the next tier and leave one over. The next tier's price is read
    // even when count is below three, so `tier` must have one above it.
    return count / 3 * Sale(d, tier + 1) + count % 3 * Sale(d, tier);
  }
};

TEST_F(EconomyTables, EveryDishTierIsWorthMoreThanTheDishesItTookBoughtOrSold) {
  for (const game::DishPrices& d : dishes.dishes) {
    for (size_t tier = 1; tier < d.prices.size(); ++tier) {
      SCOPED_TRACE(d.dish + " tier " + std::to_string(tier + 1));
      // A threshold is one less than the dishes a merge takes: 2 means three dishes, so above a
      // price of 10 the next must exceed 30.
      const int took = dishes.thresholds[tier - 1] + 1;
      EXPECT_GT(d.prices[tier], took * d.prices[tier - 1]) << "merging must pay";
      // Tier 1 is left out because tier 0 sells for nothing, which any positive sale would beat.
      if (tier >= 2) {
        EXPECT_GT(Sale(d, tier), took * Sale(d, tier - 1)) << "merging before selling must pay";
      }
    }
  }
  EXPECT_EQ(dishes.thresholds.back(), 0) << "the top tier never merges";
}

TEST_F(EconomyTables, ALaterRestaurantPaysMoreAtEveryTier) {
  for (size_t tier = 0; tier < dishes.thresholds.size(); ++tier) {
    for (const game::DishPrices& early : dishes.dishes)
      for (const game::DishPrices& late : dishes.dishes)
        if (early.restaurant < late.restaurant) {
          EXPECT_LT(early.prices[tier], late.prices[tier])
              << early.dish << " and " << late.dish << ", tier " << tier + 1;
        }
  }
}

TEST_F(EconomyTables, EveryCratePaysBackNeverStrandsAPlayerAndServingStaysBetter) {
  ASSERT_FALSE(crates.restaurants.empty());
  EXPECT_LE(crates.restaurants[0].prices[0], crates.startCoins) << "the first crate must be affordable";
  for (const game::RestaurantCrates& r : crates.restaurants) {
    for (const game::DishPrices& d : dishes.dishes) {
      if (d.restaurant != r.restaurant) continue;
      for (size_t tier = 0; tier < r.prices.size(); ++tier) {
        SCOPED_TRACE(r.name + " " + d.dish + " crate tier " + std::to_string(tier + 1));
        const int low = crates.counts[tier].min, high = crates.counts[tier].max, cost = r.prices[tier];
        if (tier == 0) {
          EXPECT_EQ(low, high) << "a First crate holds a fixed count";
          EXPECT_EQ(low % 3, 0) << "whose dishes all find partners";
        }
        // Only the smallest and the largest fill are averaged. With sales of 10 at this tier and
        // 40 at the next, fills of 3 and 5 give 40 and 60, mean 50, so a whole-coin cost may reach
        // 41.
        const double merged = (MergedSale(d, tier, low) + MergedSale(d, tier, high)) / 2.0;
        EXPECT_GE(merged, 1.2 * cost) << "merged once and sold";
        // Tier 0 dishes bring nothing unmerged, so a First crate is counted after its merge here
        // too.
        const int raw = tier == 0 ? MergedSale(d, 0, low) : low * Sale(d, tier);
        EXPECT_GE(raw, cost) << "the smallest fill, sold as it came";
        const double count = (low + high) / 2.0;
        const double served = tier == 0 ? count / 3 * d.prices[1] : count * d.prices[tier];
        EXPECT_GE(served, 2 * merged) << "serving must be clearly better than selling";
      }
    }
  }
}

TEST_F(EconomyTables, OrderStepsTotalOneHundredAndCoverTheTiersAboveTheFirst) {
  int total = 0;
  for (int p : crates.orderPercents) total += p;
  EXPECT_EQ(total, 100);
  // The lowest tier has no share: five tiers need four percentages.
  EXPECT_EQ(crates.orderPercents.size() + 1, dishes.thresholds.size());
  EXPECT_EQ(crates.countToLevel.back(), 0) << "the top button tier does not level up";
}

}  // namespace
