/*
 * Checks how a point on the screen finds a collider and how a tap reaches its handler. The fixture
 * sets a camera looking down on a floor with one crate, whose counter records the taps it
 * receives. Tests project world points to the screen and hand those back to the functions under
 * test, so no pixel position is written by hand.
 */
#include "engine/ui/screen_taps.h"

#include "engine/physics/physics_fixture.h"
#include "engine/render/camera.h"

namespace physics_test {
namespace {

using engine::SceneObject;

class Counter : public engine::Component, public engine::ITapHandler {
 public:
  int taps = 0;
  void OnTap() override { ++taps; }
};

class Taps : public PhysicsTest {
 protected:
  void SetUp() override {
    // Set before any point is projected, since the pixel position of a world point depends on the
    // screen's size.
    host.GetInput().SetScreenSize({1080, 1920});
    SceneObject* eye = host.CreateObject("Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<engine::Camera>();
    eye->GetTransform().SetPosition({0, 12, -8});
    eye->GetTransform().LookAt({0, 0, 0});
    Floor(0);
    crate = StaticBox("Crate", {2, 0.5f, 1}, glm::vec3(1));
    // A layer of its own lets a mask hide the crate while the floor stays visible.
    crate->SetLayer(5);
    counter = crate->AddComponent<Counter>();
  }
  glm::vec2 ScreenOf(const glm::vec3& world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

  engine::Camera* camera = nullptr;
  SceneObject* crate = nullptr;
  Counter* counter = nullptr;
};

TEST_F(Taps, TheColliderUnderAScreenPointIsTheNearestAlongTheCameraRay) {
  const glm::vec2 onCrate = ScreenOf({2, 1, 1});  // its top face
  EXPECT_EQ(engine::ColliderAtScreenPoint(*camera, onCrate), crate->GetComponent<engine::Collider>());
  EXPECT_EQ(engine::ColliderAtScreenPoint(*camera, ScreenOf({-3, 0, 0}))->Name(), "Floor");
  // The same ray goes on past the crate to the floor, which shows that the first answer was a
  // choice of the nearest hit.
  EXPECT_EQ(engine::ColliderAtScreenPoint(*camera, onCrate, ~engine::LayerBit(5))->Name(), "Floor")
      << "the crate's layer masked out";
  EXPECT_EQ(engine::ColliderAtScreenPoint(*camera, onCrate, 0), nullptr) << "every layer masked out";
}

TEST_F(Taps, APressAndReleaseOnTheSameColliderTapsIt) {
  // Two different points on the crate's top face: a finger may slide between press and release as
  // long as it stays on one collider.
  const glm::vec2 a = ScreenOf({1.8f, 1, 0.8f}), b = ScreenOf({2.2f, 1, 1.2f});
  EXPECT_TRUE(engine::DeliverTap(*camera, a, b));
  EXPECT_EQ(counter->taps, 1);
  EXPECT_FALSE(engine::DeliverTap(*camera, a, ScreenOf({-3, 0, 0}))) << "released off the crate";
  EXPECT_FALSE(engine::DeliverTap(*camera, ScreenOf({-3, 0, 0}), a)) << "pressed off the crate";
  counter->SetEnabled(false);
  EXPECT_FALSE(engine::DeliverTap(*camera, a, a)) << "a disabled handler is not called";
  // Still one, so none of the three refused taps reached the counter.
  EXPECT_EQ(counter->taps, 1);
}

TEST_F(Taps, APartOfABodyPassesItsTapToTheBody) {
  SceneObject* cart = Crate("Cart", {-2, 0.5f, 0});
  Counter* onCart = cart->AddComponent<Counter>();
  SceneObject* lid = host.CreateObject("Lid");
  lid->GetTransform().SetParent(&cart->GetTransform(), false);
  // The lid's centre is at 0.5 + 0.6 = 1.1, and half its 0.2 height puts the top at 1.2, the
  // height aimed at below.
  lid->GetTransform().SetLocalPosition({0, 0.6f, 0});
  lid->AddComponent<engine::BoxCollider>()->SetSize({1, 0.2f, 1});
  Frames(1);
  const glm::vec2 onLid = ScreenOf({-2, 1.2f, 0});
  // Makes sure the ray meets the lid, which has no handler, so the count further down can come
  // only from passing the tap up to the cart.
  ASSERT_EQ(engine::ColliderAtScreenPoint(*camera, onLid)->Name(), "Lid");
  EXPECT_TRUE(engine::DeliverTap(*camera, onLid, onLid));
  EXPECT_EQ(onCart->taps, 1);
}

}  // namespace
}  // namespace physics_test
