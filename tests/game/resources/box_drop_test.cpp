#include "game/resources/box_drop.h"

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/tween/tween_system.h"
#include "game/resources/dish_fixture.h"

namespace {

using game::BaseResource;
using game::ResourceTier;

// A sell box at (6, 0, 0): a trigger two units wide, and a mesh that pulses and hops.
class SellBox : public DishTest {
 protected:
  void SetUp() override {
    DishTest::SetUp();
    engine::SceneObject* root = host->CreateObject("SellBox");
    root->GetTransform().SetPosition(kBox);
    auto* trigger = root->AddComponent<engine::BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetCenter({0, 1, 0});
    trigger->SetSize({2, 2, 2});
    mesh = host->CreateObject("BoxMesh");
    mesh->GetTransform().SetParent(&root->GetTransform(), false);
    box = root->AddComponent<game::BoxDrop>();
    box->boxMesh = mesh;
    Frames(1);
  }
  // Picks a dish up where it lies and carries it over the box.
  BaseResource* CarryOverTheBox(ResourceTier tier) {
    BaseResource* dish = Lay({0, 0.4f, 0}, tier);
    target->GetTransform().SetPosition({0, 0.8f, 0});
    Hold(*dish, 2);
    target->GetTransform().SetPosition(kBox + glm::vec3(0, 0.8f, 0));
    Hold(*dish, 60);
    return dish;
  }
  float MeshHeight() const { return mesh->GetTransform().Position().y - kBox.y; }

  static constexpr glm::vec3 kBox{6, 0, 0};
  engine::SceneObject* mesh = nullptr;
  game::BoxDrop* box = nullptr;
};

TEST_F(SellBox, AHeldDishOverTheBoxMakesItPulseAndLeavingItStopsThePulse) {
  BaseResource* dish = CarryOverTheBox(ResourceTier::Second);
  EXPECT_TRUE(dish->InBox);
  float smallest = 1;
  for (int i = 0; i < 20; ++i) {
    Hold(*dish, 1);
    smallest = std::min(smallest, mesh->GetTransform().LocalScale().x);
  }
  EXPECT_LT(smallest, 0.95f) << "pulsing towards 0.9";
  target->GetTransform().SetPosition({0, 0.8f, 0});
  Hold(*dish, 60);
  EXPECT_FALSE(dish->InBox);
  EXPECT_NEAR(mesh->GetTransform().LocalScale().x, 1, 1e-4f);
}

// The sold dish leaves the physics world in the frame it is let go, which
// the box hears as a leave; the hop it has just begun must go on.
TEST_F(SellBox, ADishLetGoOverTheBoxIsSoldAndTheBoxHopsAndSpins) {
  BaseResource* dish = CarryOverTheBox(ResourceTier::Second);
  ASSERT_TRUE(dish->InBox);
  const int before = Coins();
  dish->StopInteraction();
  EXPECT_FALSE(dish->IsInScene()) << "sold";
  float highest = 0, turned = 0;
  for (int i = 0; i < 32; ++i) {
    Frames(1);
    highest = std::max(highest, MeshHeight());
    turned = std::max(turned, std::abs(box->GetTransform().EulerAngles().z));
  }
  EXPECT_GT(highest, 0.2f) << "the mesh hopped (jump power 0.4)";
  EXPECT_GT(turned, 90.0f) << "the box spun about its z axis";
  Seconds(1);
  EXPECT_NEAR(MeshHeight(), 0, 1e-3f) << "back down where it stood";
  EXPECT_GT(Coins(), before);
}

TEST_F(SellBox, ADishAlreadyInsideWhenPickedUpCountsOnceItIsBroughtOverTheBox) {
  // Lying at the box's edge, its body reaching into the trigger.
  BaseResource* dish = Lay(kBox + glm::vec3(-1.3f, 0.4f, 0));
  Seconds(0.5);
  target->GetTransform().SetPosition(dish->GetTransform().Position());
  Hold(*dish, 10);
  EXPECT_FALSE(dish->InBox) << "only picked up at the edge: not over the box yet";
  target->GetTransform().SetPosition(kBox + glm::vec3(0, 0.8f, 0));
  Hold(*dish, 60);
  EXPECT_TRUE(dish->InBox);
  dish->StopInteraction();
  EXPECT_FALSE(dish->IsInScene()) << "sold";
}

TEST_F(SellBox, ItsDropAreaIsTheTriggerAcrossTheGround) {
  EXPECT_EQ(game::BoxDrop::Under(kBox + glm::vec3(0.9f, 7, -0.9f)), box);
  EXPECT_EQ(game::BoxDrop::Under(kBox + glm::vec3(1.1f, 0, 0)), nullptr);
  box->Object().SetActive(false);
  EXPECT_EQ(game::BoxDrop::Under(kBox), nullptr) << "a box out of play takes no dishes";
}

}  // namespace
