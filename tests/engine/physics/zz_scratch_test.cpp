/*
 * Prints whether a ball put to sleep on a floor still sleeps after a body count, a transform sync
 * and one step.
 */
#include "physics_fixture.h"
namespace physics_test {
TEST_F(PhysicsTest, ScratchSleep) {
  StaticBox("F", {0, -0.5f, 0}, {40, 1, 40});
  auto* o = Ball("s", {0, 0.25f, 0}, 0.25f);
  Body(o).Sleep(); printf("after sleep %d\n", Body(o).IsSleeping());
  World().BodyCount(); printf("after flush %d\n", Body(o).IsSleeping());
  World().SyncTransforms(); printf("after sync %d\n", Body(o).IsSleeping());
  World().Simulate(0.02f); printf("after step %d\n", Body(o).IsSleeping());
}
}
