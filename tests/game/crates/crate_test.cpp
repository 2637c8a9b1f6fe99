/*
 * Follows crates from being filled to leaving their slot: a tap takes a dish out of the pool and
 * sends it to a grid cell, and a crate without dishes frees its slot and is destroyed. Most tests
 * start from BuyOne, which buys through the button and returns the crate in the first slot. They
 * watch the pool, the slots and the events, and some overwrite fields of the crate, the stage or
 * the catalogue to bring about a refusal.
 */
#include <map>
#include <vector>

#include "engine/scene/instantiate.h"
#include "game/crates/crate_fixture.h"

namespace {

using game::BaseCrate;
using game::ResourceTier;

class Crates : public CrateWorld {
 protected:
  void SetUp() override {
    BuildAndSetUp();
    SetCoins(1000);
  }
  // A bought crate in the first slot, filled and tappable.
  BaseCrate* BuyOne() {
    Buy();
    return slots[0]->GetCrateOnSlot();
  }
  // A release takes a copy out of the pool, so the tests recognise it by this number going down.
  size_t DishesLeftInPool(ResourceTier tier = ResourceTier::First) const {
    return pools->WaitingCount(dishes->GetConcreteResoure(tier, game::ResourceType::Burger)->Object());
  }
};

TEST_F(Crates, ACrateHoldsARandomCountFromItsMinimumToItsMaximumBothIncluded) {
  game::Crate* templ = AddCrateTemplate(ResourceTier::First, 2, 4);
  std::vector<BaseCrate*> crates;
  // The crates are instantiated directly because the platform has far too few slots for a sample
  // of this size.
  for (int i = 0; i < 300; ++i) crates.push_back(engine::Instantiate(*templ));
  EXPECT_FALSE(crates[0]->CanBeInteracted()) << "not tappable before its first frame";
  Frames(1);
  std::map<int, int> counts;
  for (BaseCrate* crate : crates) ++counts[crate->quantityOfRecources];
  // Exactly three distinct counts, with 2, 3 and 4 each near 100, leave no room for a value
  // outside the range. The expected spread is about 8, so a tolerance of 25 is roughly three
  // standard deviations.
  ASSERT_EQ(counts.size(), 3u);
  for (int n = 2; n <= 4; ++n) EXPECT_NEAR(counts[n], 100, 25) << n << " dishes";
  EXPECT_TRUE(crates[0]->CanBeInteracted());
}

TEST_F(Crates, AHeldFingerReleasesOneDishPerCooldownAndTheEmptyCrateFreesItsSlot) {
  BaseCrate* crate = BuyOne();
  ASSERT_NE(crate, nullptr);
  ASSERT_EQ(crate->quantityOfRecources, 3);
  // The handle turns false once the crate is destroyed, which ends the loop below before the raw
  // pointer could be used again.
  engine::Handle<BaseCrate> handle(crate);
  std::vector<int> releaseFrames;
  int announced = 0;
  BaseCrate::OnAnyResourceBuyed().Subscribe([&] { ++announced; });
  const size_t pooled = DishesLeftInPool();
  int emptiedAt = -1;
  for (int frame = 0; frame < 40 && handle; ++frame) {
    const size_t before = DishesLeftInPool();
    Hold(*crate, 1);
    if (DishesLeftInPool() < before) releaseFrames.push_back(frame);
    if (emptiedAt < 0 && slots[0]->GetIsEmpty()) emptiedAt = frame;
  }
  // One cooldown of 0.15 s is ten frames of 1/64 s; the crate leaves when
  // the cooldown after its last dish ends, where a fourth would have come.
  EXPECT_EQ(releaseFrames, (std::vector<int>{0, 10, 20}));
  // Frames 20 to 29 are the ten frames of the third dish's cooldown: 0.15 s times 64 is 9.6,
  // rounded up to whole frames.
  EXPECT_EQ(emptiedAt, 29);
  EXPECT_EQ(pooled - DishesLeftInPool(), 3u);
  EXPECT_EQ(announced, 3);
  EXPECT_FALSE(handle) << "the crate is gone";
  EXPECT_TRUE(slots[0]->GetIsEmpty());
}

TEST_F(Crates, AReleasedDishStartsInFrontOfTheCrateAndJumpsOntoTheGrid) {
  BaseCrate* crate = BuyOne();
  crate->RestaraunTier(game::StageTier::AsianRestaurant);
  const glm::vec3 from = crate->GetTransform().Position();
  crate->Interact();
  game::BaseResource* dish = nullptr;
  // FindObjectsOfType may also return dishes that are not in play, so IsInScene picks out the
  // released one.
  for (auto* d : host->FindObjectsOfType<game::BaseResource>())
    if (d->IsInScene()) dish = d;
  ASSERT_NE(dish, nullptr);
  const glm::vec3 start = dish->GetTransform().Position();
  EXPECT_NEAR(start.x, from.x, 1e-4f);
  EXPECT_NEAR(start.z, from.z + 0.4f, 1e-4f);
  EXPECT_EQ(dish->TierRestaraunt(), game::StageTier::AsianRestaurant);
  // It was sent to a cell of its own, taken at once.
  ASSERT_GE(dish->Cell(), 0);
  EXPECT_TRUE(view->woodMergeGrid->GetGrid().IsCellTaken(dish->Cell()));
  const glm::vec3 landing = view->woodMergeGrid->GetGrid().CellPositionForResource(dish->Cell());
  Seconds(0.6);
  // Only x and z are compared; the height at which the dish comes to rest is left open.
  EXPECT_NEAR(dish->GetTransform().Position().x, landing.x, 0.05f);
  EXPECT_NEAR(dish->GetTransform().Position().z, landing.z, 0.05f);
}

TEST_F(Crates, OnAFullStageATapOnlyShowsTheOutOfSpaceMessage) {
  BaseCrate* crate = BuyOne();
  resources->maxResourcesOnScene = -1;  // no room even on an empty stage
  int announced = 0;
  BaseCrate::OnAnyResourceBuyed().Subscribe([&] { ++announced; });
  const size_t pooled = DishesLeftInPool();
  crate->Interact();
  EXPECT_TRUE(outOfSpace->IsShowed());
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(crate->quantityOfRecources, 3);
  EXPECT_EQ(DishesLeftInPool(), pooled);
  EXPECT_TRUE(crate->CanBeInteracted());
}

TEST_F(Crates, LeavingTheSlotIsAnnouncedEveryTimeButTheCrateIsDestroyedOnce) {
  BaseCrate* crate = BuyOne();
  engine::Handle<BaseCrate> handle(crate);
  int removed = 0;
  crate->OnCrateRemoved.Subscribe([&] { ++removed; });
  crate->RemoveFromPlatform();
  // The second call can still use the raw pointer, because the object itself only goes with the
  // next frame. A listener must therefore cope with hearing of the same crate twice.
  crate->RemoveFromPlatform();
  EXPECT_EQ(removed, 2);
  EXPECT_TRUE(crate->isDestroyed);
  EXPECT_TRUE(slots[0]->GetIsEmpty());
  Frames(1);
  EXPECT_FALSE(handle);
}

TEST_F(Crates, ATapOnAnEmptyCrateRemovesItWithoutADish) {
  BaseCrate* crate = BuyOne();
  crate->quantityOfRecources = 0;
  const size_t pooled = DishesLeftInPool();
  crate->Interact();
  EXPECT_TRUE(crate->isDestroyed);
  EXPECT_TRUE(slots[0]->GetIsEmpty());
  EXPECT_EQ(DishesLeftInPool(), pooled);
}

TEST_F(Crates, ACrateWhoseDishCannotBeMadeKeepsItAndSaysSo) {
  BaseCrate* crate = BuyOne();
  crate->tier = ResourceTier::Fifth;
  // Relies on the Fifth burger being the last entry of the catalogue. The crate was bought and
  // filled as a First one, so only the release can fail here.
  dishes->resources.pop_back();  // no Fifth burger any more
  engine::LogCapture log;
  crate->Interact();
  EXPECT_EQ(crate->quantityOfRecources, 3);
  EXPECT_FALSE(crate->isDestroyed);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could be released"));
}

}  // namespace
