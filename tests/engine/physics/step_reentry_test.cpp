#include "engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Steps the world again from inside its own collision callback: a mistake in
// code, which must stop rather than run Bullet re-entrantly.
class SteppingListener : public engine::Component, public engine::ICollisionListener {
 public:
  void OnCollisionEnter(const engine::Collision&) override { engine::Physics().Simulate(1.0f / 64.0f); }
};

class PhysicsContractDeathTest : public PhysicsTest {};

TEST_F(PhysicsContractDeathTest, SteppingFromInsideACallbackStops) {
  Floor(0);
  engine::SceneObject* ball = Ball("Ball", {0, 0.6f, 0});
  ball->AddComponent<SteppingListener>();
  EXPECT_DEATH(Seconds(2), "ASSERT: the physics world cannot step from inside its own callbacks");
}

}  // namespace
}  // namespace physics_test
