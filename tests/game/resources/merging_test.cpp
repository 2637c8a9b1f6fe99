#include "engine/platform/log.h"
#include "game/resources/dish_fixture.h"

namespace {

using game::BaseResource;
using game::ResourceTier;

// Three single first-tier burgers A, B, C in a row; A is held where it lies.
class Merging : public DishTest {
 protected:
  void SetUp() override {
    DishTest::SetUp();
    UseLabels();
    a = Lay({0, 0.4f, 0});
    b = Lay({0, 0.4f, 2});
    c = Lay({0, 0.4f, 4});
    target->GetTransform().SetPosition({0, 1, 0});
    Frames(1);
  }
  // The dish of that tier registered on the first stage, if any.
  BaseResource* Registered(ResourceTier tier) const {
    for (const auto& h : FirstStage()) {
      if (h && h->GetResourceTier() == tier) return h.Get();
    }
    return nullptr;
  }
  BaseResource *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(Merging, HoldingOneOfThreePullsTheOthersOneAfterAnotherIntoTheNextTier) {
  EXPECT_EQ(LabelText(*a), "1/3");
  Hold(*a, 6);  // 0.094 s: nothing chosen yet
  EXPECT_EQ(b->PulledBy(), nullptr);
  Hold(*a, 1);  // 0.109 s
  EXPECT_EQ(b->PulledBy(), a);
  EXPECT_FALSE(b->CanBeInteracted());
  EXPECT_EQ(FirstStage().size(), 2u);  // B left the registry when it was chosen
  Hold(*a, 7);
  EXPECT_EQ(LabelText(*a), "2/3");
  EXPECT_EQ(c->PulledBy(), a);
  const int xpBefore = levels->GetCurrentXp();
  Hold(*a, 20);
  BaseResource* second = Registered(ResourceTier::Second);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(a->IsInScene());
  EXPECT_EQ(FirstStage().size(), 1u);
  EXPECT_EQ(LabelText(*second), "1/3");
  EXPECT_EQ(second->resoucesAlredyMergedWith, 0);
  EXPECT_EQ(levels->GetCurrentXp(), xpBefore + 1);
  EXPECT_FALSE(second->GetIteract());  // the new dish is not held: it falls where the hub was
}

TEST_F(Merging, LettingGoEarlyStillAbsorbsTheDishAlreadyChosenButNoMore) {
  Hold(*a, 3);  // 0.05 s
  a->StopInteraction();
  Frames(40);
  EXPECT_FALSE(b->IsInScene());
  EXPECT_TRUE(a->IsInScene());
  EXPECT_EQ(a->resoucesAlredyMergedWith, 1);
  EXPECT_EQ(LabelText(*a), "2/3");
  EXPECT_FLOAT_EQ(LabelOf(*a)->barImage->fillAmount, 0.5f);
  EXPECT_EQ(c->PulledBy(), nullptr);
  EXPECT_EQ(FirstStage().size(), 2u);
}

TEST_F(Merging, AllUnitsOfTheAbsorbedDishCountAndTheSurplusIsDropped) {
  c->RemoveFromScene();
  b->SetAlreadyResource(2);  // three units
  Hold(*a, 30);
  BaseResource* second = Registered(ResourceTier::Second);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->resoucesAlredyMergedWith, 0);
  EXPECT_FALSE(a->IsInScene());
}

TEST_F(Merging, ADishArrivingAfterItsHubImprovedLiesDownWithItsUnits) {
  // B alone brings A to the threshold; C, chosen 0.1 s later and far away,
  // arrives after A has improved and gone back to the pool.
  b->SetAlreadyResource(1);
  b->GetTransform().SetPosition({0, 0.4f, 6});
  c->GetTransform().SetPosition({0, 0.4f, 12});
  c->SetAlreadyResource(1);
  Hold(*a, 14);
  ASSERT_EQ(c->PulledBy(), a);
  Hold(*a, 8);
  ASSERT_FALSE(a->IsInScene());
  BaseResource* second = Registered(ResourceTier::Second);
  ASSERT_NE(second, nullptr);
  Hold(*a, 60);  // the player keeps a finger down; the old hub takes nothing
  EXPECT_TRUE(c->IsInScene());
  EXPECT_TRUE(c->CanBeInteracted());
  EXPECT_EQ(c->PulledBy(), nullptr);
  EXPECT_EQ(c->resoucesAlredyMergedWith, 1);
  EXPECT_EQ(LabelText(*c), "2/3");
  ASSERT_EQ(FirstStage().size(), 2u);
  EXPECT_EQ(FirstStage()[1].Get(), c);
  EXPECT_EQ(pools->WaitingCount(Template(ResourceTier::First)->Object()), 3u);  // the spare, A and B once each
}

TEST_F(Merging, AHubWhoseStageHoldsNoEqualDishPullsNothingButShowsItsCount) {
  b->RemoveFromScene();
  c->RemoveFromScene();
  Hold(*a, 20);
  EXPECT_EQ(a->resoucesAlredyMergedWith, 0);
  game::ResourcesWorldUi* label = LabelOf(*a);
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(label->detailedInfo->alpha, 0.8f);
  a->StopInteraction();
  Frames(10);
  EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(label->bar->alpha, 0.0f);  // an empty bar fades out after release
}

TEST_F(Merging, ATopTierDishIsOnlyDraggedAndItsLabelStaysStill) {
  BaseResource* top1 = Lay({3, 0.4f, 0}, ResourceTier::Fifth);
  BaseResource* top2 = Lay({3, 0.4f, 2}, ResourceTier::Fifth);
  game::ResourcesWorldUi* label = LabelOf(*top1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text->text, "");
  EXPECT_FLOAT_EQ(label->barImage->fillAmount, 1.0f);
  Hold(*top1, 30);
  EXPECT_EQ(top2->PulledBy(), nullptr);
  EXPECT_TRUE(top2->IsInScene());
  EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(Merging, AMissingNextTierTemplateIsNamedAndTheHubKeepsItsDishes) {
  catalogue->resources.erase(catalogue->resources.begin() + 1);  // no Second burger
  engine::LogCapture log;
  Hold(*a, 30);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no dish template for tier Second of Burger"));
  EXPECT_TRUE(a->IsInScene());
  EXPECT_EQ(a->resoucesAlredyMergedWith, 2);
}

TEST_F(Merging, EachAbsorptionFlashesTheHubBriefly) {
  Hold(*a, 13);  // B has arrived
  const auto& colors = a->resourceRenderer->material.colors;
  ASSERT_TRUE(colors.count("_EmissionColor"));
  EXPECT_FLOAT_EQ(colors.at("_EmissionColor").x, 0.6f);
  a->StopInteraction();
  c->RemoveFromScene();
  Seconds(0.3);
  EXPECT_FLOAT_EQ(colors.at("_EmissionColor").x, 0.0f);
}

}  // namespace
