/*
 * Checks template lookup by tier and type, and the experience and names that dish and material
 * classes report, using the fixture's burger templates plus ones added within a test.
 */
#include "engine/platform/log.h"
#include "game/resources/dish_fixture.h"

namespace {

using game::ResourceTier;
using game::ResourceType;
using game::StageTier;

class Catalogue : public DishTest {};

TEST_F(Catalogue, TheFirstMatchingTemplateInListOrderIsReturned) {
  // The fixture added this one first, at 25 + 20 * 1 = 45, so the later template at 999 has the
  // same tier and type but is passed over.
  game::BaseResource* earlier = Template(ResourceTier::Second);
  AddTemplate(ResourceTier::Second, ResourceType::Burger, 999);
  EXPECT_EQ(Template(ResourceTier::Second), earlier);
  EXPECT_EQ(Template(ResourceTier::Second)->Price(), 45);
}

TEST_F(Catalogue, AMissingTemplateIsAnErrorNamingTierAndType) {
  engine::LogCapture log;
  EXPECT_EQ(catalogue->GetConcreteResoure(ResourceTier::Third, ResourceType::Ramen), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no dish template for tier Third of Ramen"));
  EXPECT_EQ(catalogue->GetConcreteResoure(5, ResourceType::Burger), nullptr);  // above the top tier
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tier 5 of Burger"));
}

// Tiers and restaurants count from zero, so Third in AsianRestaurant gives 2 * (1 + 1) = 4, while
// First gives 0 even in ItalianRestaurant.
TEST_F(Catalogue, ExperienceIsTierTimesRestaurantPlusOne) {
  struct Case {
    ResourceTier tier;
    StageTier stage;
    int xp;
  } cases[] = {{ResourceTier::First, StageTier::ItalianRestaurant, 0},
               {ResourceTier::Third, StageTier::AsianRestaurant, 4},
               {ResourceTier::Fifth, StageTier::ItalianRestaurant, 12},
               {ResourceTier::Second, StageTier::FastFoodRestaurant, 1}};
  for (const Case& c : cases) {
    game::BaseResource* t = AddTemplate(c.tier, ResourceType::Pasta, 10, c.stage);
    EXPECT_EQ(t->GetXp(), c.xp) << static_cast<int>(c.tier) << " " << static_cast<int>(c.stage);
  }
}

TEST_F(Catalogue, TheWoodClassesThreeAndSixShareTheirName) {
  EXPECT_EQ(game::WoodTier3().GetName(), "Beams");
  EXPECT_EQ(game::WoodTier6().GetName(), "Beams");
  EXPECT_EQ(game::MetalTier5().GetName(), "Simple Iron Swords");
}

}  // namespace
