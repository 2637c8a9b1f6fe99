/*
 * Plays finger strokes on a small 3D scene and checks which dish the player controls act on and
 * where they put the target object. Tests name points in the world, and ScreenOf turns them into
 * the pixels to press, so the controls have to find their way back from screen to scene. Dishes
 * count the calls they receive, while the target's position shows how the grid's edges and a sell
 * box limit it.
 */
#include "game/player/player_controls.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/player/player_position.h"
#include "game/resources/box_drop.h"
#include "game/resources/stage_grid.h"
#include "touch_fixture.h"

namespace {

// Dishes and ground sit on separate layers so that the controls can look for each with its own
// mask.
constexpr int kDishLayer = 8, kGroundLayer = 9;

class Dish : public engine::Component, public game::IInteractable {
 public:
  bool CanBeInteracted() const override { return can; }
  void SetCanBeInteracted(bool v) override { can = v; }
  void Interact() override { ++interacts; }
  void StopInteraction() override { ++stops; }
  bool can = true;
  int interacts = 0, stops = 0;
};

// A camera looking straight down at a ground plane with a 3×5 grid, two dishes
// lying on it, and the player controls.
class PlayerControlsTest : public TouchTest {
 protected:
  PlayerControlsTest() {
    camera->GetTransform().SetPosition({0, 20, 0});
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    ground = host.CreateObject("Ground");
    ground->SetLayer(kGroundLayer);
    // One unit thick and centred at y = -0.5, so the top face lies at y = 0, where the dishes'
    // unit boxes rest.
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    a = MakeDish("A", {-2, 0.5f, 0});
    b = MakeDish("B", {2, 0.5f, 0});
    auto* gridObject = host.CreateObject("Grid");
    gridObject->GetTransform().SetPosition({0, 0, -3});  // near edge of a 3 × 5 grid of 1.2 cells
    grid = gridObject->AddComponent<game::StageGrid>();
    grid->width = 3;
    grid->length = 5;
    // Three cells of 1.2 make the grid 3.6 wide, x from -1.8 to 1.8, and five make it 6 long, z
    // from -3 to 3. The clamping tests rely on these edges.
    grid->sizeOfACell = 1.2f;
    auto* positionObject = host.CreateObject("PlayerPosition");
    position = positionObject->AddComponent<game::PlayerPosition>();
    position->woodMergeGrid = grid;
    target = host.CreateObject("Target");
    auto* o = host.CreateObject("PlayerControls");
    // The batch keeps the controls from being created until their masks, target and position are
    // filled in.
    engine::Host::LifecycleBatch batch(host);
    controls = o->AddComponent<game::PlayerControls>();
    // The field is a bit mask and not a layer number, hence the shift.
    controls->InteractableObjectslayer = 1 << kDishLayer;
    controls->groundLayer = 1 << kGroundLayer;
    controls->target = target;
    controls->playerPosition = position;
    batch.Add(o);
  }
  Dish* MakeDish(const std::string& name, glm::vec3 at) {
    auto* o = host.CreateObject(name);
    o->SetLayer(kDishLayer);
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    return o->AddComponent<Dish>();
  }
  glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

  engine::SceneObject* ground = nullptr;
  engine::SceneObject* target = nullptr;
  Dish* a = nullptr;
  Dish* b = nullptr;
  game::StageGrid* grid = nullptr;
  game::PlayerPosition* position = nullptr;
  game::PlayerControls* controls = nullptr;
};

TEST_F(PlayerControlsTest, OnlyTheFirstDishUnderThePressIsActedOn) {
  Frames(2);
  Press(ScreenOf({-2, 0.5f, 0}));
  Frames(3);
  // The finger slides onto B while still holding A. The choice was made at the press, so A keeps
  // receiving calls and B stays untouched.
  Move(ScreenOf({2, 0.5f, 0}));
  Frames(3);
  Release(ScreenOf({2, 0.5f, 0}));
  EXPECT_GE(a->interacts, 4) << "every held frame";
  EXPECT_EQ(a->stops, 1);
  EXPECT_EQ(b->interacts, 0);
  EXPECT_EQ(b->stops, 0);
  EXPECT_FALSE(controls->GetISInteracting());
}

TEST_F(PlayerControlsTest, EmptyGroundChoosesNothingAndTheTargetStaysOnTheGrid) {
  Frames(2);
  Press(ScreenOf({40, 0, 1}));  // far to the side of the grid
  Frames(2);
  EXPECT_FALSE(controls->isTapping) << "a miss ends the search";
  EXPECT_FALSE(controls->GetISInteracting());
  const glm::vec3 t = target->GetTransform().Position();
  // The press at x = 40 is far beyond the edge at 1.8; the small tolerance allows for rounding on
  // the way through screen space.
  EXPECT_LE(std::abs(t.x), 1.8f + 1e-3f) << "x clamped to the grid's half width";
  Release(ScreenOf({40, 0, 1}));
  EXPECT_EQ(a->interacts + b->interacts, 0);
}

TEST_F(PlayerControlsTest, ADishThatRefusesIsChosenButNotActedOn) {
  // Refusing blocks Interact but not the choice itself, so StopInteraction can arrive without an
  // Interact before it. Implementers must cope with that.
  a->can = false;
  Frames(2);
  Press(ScreenOf({-2, 0.5f, 0}));
  Frames(2);
  EXPECT_EQ(a->interacts, 0);
  Release(ScreenOf({-2, 0.5f, 0}));
  EXPECT_EQ(a->stops, 1) << "a chosen object is told of the release";
}

// A sell box standing beyond the grid's far edge: the target may go over it,
// so a dish from any cell can be brought there; elsewhere it stays clamped.
TEST_F(PlayerControlsTest, TheTargetLeavesTheGridOnlyToGoOverASellBox) {
  auto* boxObject = host.CreateObject("SellBox");
  boxObject->GetTransform().SetPosition({0, 0, 6});
  auto* trigger = boxObject->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  // Around the object at z = 6 this covers x from -1 to 1 and z from 5 to 7, leaving a gap of 2
  // after the grid's far edge at 3.
  trigger->SetCenter({0, 1, 0});
  trigger->SetSize({2, 2, 2});
  auto* box = boxObject->AddComponent<game::BoxDrop>();
  // Without an offset the target belongs right under the finger, so the expected positions can be
  // read off directly.
  controls->fingerOffset = 0;
  Frames(2);
  // Releases before returning, so that the next finger position starts as a new press.
  auto targetFor = [&](glm::vec3 finger) {
    Press(ScreenOf(finger));
    Frames(1);
    const glm::vec3 t = target->GetTransform().Position();
    Release(ScreenOf(finger));
    return t;
  };
  for (glm::vec3 finger : {glm::vec3(0, 0, 6), glm::vec3(0.8f, 0, 5.8f)}) {
    const glm::vec3 t = targetFor(finger);
    EXPECT_TRUE(box->Covers(t)) << "over the box, not clamped to the grid: " << t.x << "," << t.z;
    EXPECT_GT(t.z, 3.5f);
  }
  // z = 9 is beyond the box's end at 7, so having a box on the way doesn't open the space behind
  // it.
  const glm::vec3 past = targetFor({0, 0, 9});
  EXPECT_FLOAT_EQ(past.z, 3) << "past the box: clamped to the far edge";
  const glm::vec3 beside = targetFor({6, 0, 6});
  EXPECT_FLOAT_EQ(beside.x, 1.8f) << "beside it: clamped on both axes";
  EXPECT_FLOAT_EQ(beside.z, 3);
}

}  // namespace
