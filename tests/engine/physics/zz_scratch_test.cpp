#include "physics_fixture.h"
namespace physics_test {
TEST_F(PhysicsTest, ScratchCart) {
  StaticBox("Zone", {0, 2, 0}, {4, 0.5f, 4}, true);
  engine::SceneObject* cart = host.CreateObject("Cart");
  cart->GetTransform().SetPosition({0, 5, 0});
  cart->AddComponent<engine::Rigidbody>();
  engine::SceneObject* hull = host.CreateObject("Hull");
  hull->GetTransform().SetParent(&cart->GetTransform(), false);
  hull->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
  for (int i = 0; i < 80; ++i) { Frames(1); if (i % 5 == 0) printf("y=%.3f overlaps=%zu bodies=%zu\n", At(cart).y, World().TriggerOverlapCount(), World().BodyCount()); }
}
}
