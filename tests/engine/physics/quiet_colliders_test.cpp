/*
 * Leaves a static box untouched for a second, makes one change to it or its parent, and checks
 * with a downward ray that the world has caught up. Each QuietChange carries the change as a
 * function along with the ray and the answer expected afterwards. The single test body runs them
 * all in the same order: build, wait, change, step, cast.
 */
#include "engine/physics/box_collider.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;

// A static collider left alone for a while is no longer looked at each step;
// whatever changes about it afterwards still reaches the world by the next step.
struct QuietChange {
  const char* name;
  void (*change)(SceneObject& box, SceneObject& holder);
  glm::vec3 rayFrom;  // cast straight down; should hit the box after the change
  bool hitAfter;
  // The last two fields have defaults, so that only the layer and trigger cases need to set them.
  int layerMask = engine::kAllLayers;
  engine::QueryTriggers triggers = engine::QueryTriggers::Include;
};

class QuietColliders : public PhysicsTest, public ::testing::WithParamInterface<QuietChange> {};

TEST_P(QuietColliders, AChangeAfterAQuietSpellReachesTheWorld) {
  const QuietChange& c = GetParam();
  SceneObject* holder = host.CreateObject("Holder");
  SceneObject* box = StaticBox("Box", {0, 0, 0}, glm::vec3(1));
  // Parented before the quiet spell, so that the parenting does not itself count as the late
  // change.
  box->GetTransform().SetParent(&holder->GetTransform(), true);
  Seconds(1);
  c.change(*box, *holder);
  Frames(2);  // a physics step
  EXPECT_EQ(World().Raycast(c.rayFrom, {0, -1, 0}, 100, c.layerMask, nullptr, c.triggers), c.hitAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Statics, QuietColliders,
    ::testing::Values(
        QuietChange{"moved",
                    [](SceneObject& b, SceneObject&) {
                      b.GetTransform().SetPosition({5, 0, 0});
                    },
                    {5, 10, 0},
                    true},
        QuietChange{"moved_away",
                    [](SceneObject& b, SceneObject&) {
                      // Same move as above, but the ray goes down at the old place: the box must
                      // be gone from there, not merely present at the new one.
                      b.GetTransform().SetPosition({5, 0, 0});
                    },
                    {0, 10, 0},
                    false},
        QuietChange{"parent_moved",
                    [](SceneObject&, SceneObject& h) {
                      // The box's own transform is not touched; it has to follow the holder to z =
                      // 7.
                      h.GetTransform().SetPosition({0, 0, 7});
                    },
                    {0, 10, 7},
                    true},
        QuietChange{"resized",
                    [](SceneObject& b, SceneObject&) {
                      // The half width grows from 0.5 to 2, so a ray at x = 1.8 hits only if the
                      // new size arrived.
                      b.GetComponent<engine::BoxCollider>()->SetSize({4, 1, 1});
                    },
                    {1.8f, 10, 0},
                    true},
        QuietChange{"recentred",
                    [](SceneObject& b, SceneObject&) {
                      // The box now spans x = 2.5 to 3.5 while its object stays at the origin.
                      b.GetComponent<engine::BoxCollider>()->SetCenter({3, 0, 0});
                    },
                    {3, 10, 0},
                    true},
        QuietChange{"layer_changed", [](SceneObject& b, SceneObject&) { b.SetLayer(3); }, {0, 10, 0}, false, ~(1 << 3)},
        QuietChange{"made_a_trigger",
                    [](SceneObject& b, SceneObject&) { b.GetComponent<engine::BoxCollider>()->SetTrigger(true); },
                    {0, 10, 0},
                    false,
                    engine::kAllLayers,
                    engine::QueryTriggers::Ignore}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
