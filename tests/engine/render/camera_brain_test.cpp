/*
 * Tests how CameraBrain drives the real camera from virtual ones. In each frame it picks the live
 * view with the highest priority and moves the camera's place, turn and lens towards it over the
 * blend time. The tests build views with AddView, step the host with Frames and read the result
 * through Seen. Changes to a view take effect only when a frame is stepped.
 */
#include "engine/render/camera_brain.h"

#include <gtest/gtest.h>

#include "engine/core/host.h"
#include "engine/tween/transform_tweens.h"

namespace engine {
namespace {

// A power of two is exact in binary, so 64 steps add up to exactly one second and a finished blend
// can be compared without a tolerance.
constexpr float kFrame = 1.0f / 64;

// The main camera with its brain and a few virtual cameras, stepped by exact
// 1/64 s frames.
class CameraBrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.GetInput().SetScreenSize({1080, 1920});
    SceneObject* eye = host.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    // A place no test view uses, so a camera that was left alone can be told from one that was
    // moved.
    eye->GetTransform().SetPosition({5, 5, 5});
    camera = eye->AddComponent<Camera>();
    brain = eye->AddComponent<CameraBrain>();
  }

  VirtualCamera* AddView(const char* name, glm::vec3 at, int priority, Lens lens = {}) {
    SceneObject* o = host.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* view = o->AddComponent<VirtualCamera>();
    view->priority = priority;
    view->lens = lens;
    return view;
  }
  void Frames(int n) { host.StepFrames(n, kFrame); }
  glm::vec3 Seen() const { return camera->GetTransform().Position(); }

  Host host;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, WithoutALiveViewTheCameraKeepsItsOwnPlace) {
  Frames(3);
  EXPECT_EQ(Seen(), glm::vec3(5, 5, 5));
  EXPECT_EQ(brain->ActiveCamera(), nullptr);

  VirtualCamera* view = AddView("View", {1, 0, 0}, 10, {40, 0.5f, 250});
  Frames(1);
  EXPECT_EQ(Seen(), glm::vec3(1, 0, 0)) << "the first view is taken at once: there is nothing to blend from";
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  EXPECT_FLOAT_EQ(camera->farClip, 250);

  view->Object().SetActive(false);
  // Moved while inactive, so a brain that still followed the old view would show up at 9, 9, 9.
  view->GetTransform().SetPosition({9, 9, 9});
  Frames(2);
  EXPECT_EQ(brain->ActiveCamera(), nullptr);
  EXPECT_EQ(Seen(), glm::vec3(1, 0, 0)) << "with the last view gone the camera stays where it was";
}

TEST_F(CameraBrainTest, HighestPriorityWinsAndTiesGoToTheLatestActivated) {
  brain->blendTime = 0;
  VirtualCamera* low = AddView("Low", {1, 0, 0}, 10);
  VirtualCamera* high = AddView("High", {2, 0, 0}, 20);
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera(), high);

  VirtualCamera* equal = AddView("Equal", {3, 0, 0}, 20);
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera(), equal) << "the newer of two equals";

  // Switching off and on again renews the activation, which is what breaks the tie, not the order
  // of creation.
  high->Object().SetActive(false);
  high->Object().SetActive(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera(), high) << "activated again, it is the newer one";
  EXPECT_EQ(Seen(), glm::vec3(2, 0, 0)) << "a blend time of zero cuts";

  high->SetEnabled(false);
  equal->Object().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera(), low);
}

// The ignored views have priorities of 50, 60 and 70 against 10 for the shown one, so a single one
// wrongly counted would win. They cover an inactive object, a disabled component and an inactive
// parent.
TEST_F(CameraBrainTest, InactiveOrDisabledViewsAreIgnored) {
  VirtualCamera* shown = AddView("Shown", {1, 0, 0}, 10);
  VirtualCamera* hidden = AddView("Hidden", {2, 0, 0}, 50);
  hidden->Object().SetActive(false);
  VirtualCamera* disabled = AddView("Disabled", {3, 0, 0}, 60);
  disabled->SetEnabled(false);
  SceneObject* parent = host.CreateObject("Parent");
  VirtualCamera* child = AddView("UnderInactiveParent", {4, 0, 0}, 70);
  child->GetTransform().SetParent(&parent->GetTransform());
  parent->SetActive(false);
  Frames(2);
  EXPECT_EQ(brain->ActiveCamera(), shown);
  EXPECT_EQ(Seen(), glm::vec3(1, 0, 0));
}

// The blend's share of the way after a number of frames from the switch: the
// frame that sees the new view already counts its time.
struct BlendCase {
  Ease ease;
  float blendTime;
  int frames;
  float share;
};

TEST_F(CameraBrainTest, ABlendMovesPlaceTurnAndLensByItsEaseOverItsTime) {
  // The share is the ease applied to frames / 64 / blendTime. For 48 frames over one second t is
  // 0.75, and the second half of the cubic gives 1 - 4 * 0.25^3 = 0.9375. For 32 frames over two
  // seconds t is 0.25, which Linear leaves as it is.
  const BlendCase cases[] = {
      {Ease::InOutCubic, 1, 16, 0.0625f},  // 4 t^3 at a quarter
      {Ease::InOutCubic, 1, 32, 0.5f},    {Ease::InOutCubic, 1, 48, 0.9375f},
      {Ease::Linear, 2, 32, 0.25f},       {Ease::Linear, 2, 128, 1},
  };
  VirtualCamera* from = AddView("From", {0, 0, 0}, 10, {40, 0.5f, 100});
  VirtualCamera* to = AddView("To", {10, 0, -4}, 20, {60, 1.5f, 300});
  to->GetTransform().SetRotation(QuatFromEuler({0, 90, 0}));
  for (const BlendCase& c : cases) {
    brain->blendEase = c.ease;
    brain->blendTime = c.blendTime;
    // Each case starts with the camera at rest on the first view, so that switching the second one
    // on starts a new blend from a known pose.
    to->Object().SetActive(false);
    Frames(1);
    ASSERT_EQ(Seen(), glm::vec3(0, 0, 0));
    to->Object().SetActive(true);
    Frames(c.frames);
    // With a share of 0.0625 the camera should be at x 0.625 and z -0.25, turned by 5.625 degrees,
    // with a field of view of 41.25.
    const float s = c.share;
    const auto label = ::testing::Message() << EaseName(c.ease) << " over " << c.blendTime << " s, " << c.frames;
    EXPECT_NEAR(Seen().x, 10 * s, 1e-4) << label;
    EXPECT_NEAR(Seen().z, -4 * s, 1e-4) << label;
    EXPECT_NEAR(EulerFromQuat(camera->GetTransform().Rotation()).y, 90 * s, 1e-2) << label;
    EXPECT_NEAR(camera->fieldOfView, 40 + 20 * s, 1e-4) << label;
    EXPECT_NEAR(camera->nearClip, 0.5f + s, 1e-4) << label;
    EXPECT_NEAR(camera->farClip, 100 + 200 * s, 1e-3) << label;
    EXPECT_EQ(brain->IsBlending(), s < 1) << label;
    to->Object().SetActive(false);  // back to `from`, cut below by a zero blend
    // Without this cut the next case would begin in the middle of a blend back, and its check for
    // the starting place would fail.
    brain->blendTime = 0;
    Frames(1);
  }
  (void)from;
}

// The blend time stays at its default, and the numbers rely on that being one second: 32 frames
// are half of it, so x is halfway to 10.
TEST_F(CameraBrainTest, AnInterruptedBlendCarriesOnFromWhereTheViewIs) {
  brain->blendEase = Ease::Linear;
  AddView("First", {0, 0, 0}, 10);
  Frames(1);
  AddView("Second", {10, 0, 0}, 20);
  Frames(32);
  ASSERT_NEAR(Seen().x, 5, 1e-4);

  // The third view takes over from the blended pose at x 5, not from either of the earlier views.
  // One frame later x is 5 - 5/64 = 4.921875 and y is 10/64 = 0.15625. The new blend runs its full
  // 64 frames from here.
  AddView("Third", {0, 10, 0}, 30);
  Frames(1);
  EXPECT_NEAR(Seen().x, 5 - 5.0f / 64, 1e-4) << "no jump: one frame's share of the way from the midway pose";
  EXPECT_NEAR(Seen().y, 10.0f / 64, 1e-4);
  Frames(31);
  EXPECT_NEAR(Seen().x, 2.5f, 1e-4);
  EXPECT_NEAR(Seen().y, 5, 1e-4);
  Frames(32);
  EXPECT_EQ(Seen(), glm::vec3(0, 10, 0));
  EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, LeavingAnOverlookBlendsBackToTheViewBelowIt) {
  brain->blendEase = Ease::Linear;
  VirtualCamera* player = AddView("Player", {0, 0, 0}, 10);
  VirtualCamera* overlook = AddView("Overlook", {0, 8, 0}, 20);
  overlook->Object().SetActive(false);
  Frames(1);
  overlook->Object().SetActive(true);
  Frames(64);
  EXPECT_EQ(Seen(), glm::vec3(0, 8, 0));
  overlook->Object().SetActive(false);
  Frames(32);
  // The active camera is the view being blended to, so it already names the player's view while
  // the camera is only halfway there.
  EXPECT_EQ(brain->ActiveCamera(), player);
  EXPECT_NEAR(Seen().y, 4, 1e-4);
  Frames(32);
  EXPECT_EQ(Seen(), glm::vec3(0, 0, 0));
}

TEST_F(CameraBrainTest, ATweenedViewIsFollowedInTheFrameItMoves) {
  VirtualCamera* view = AddView("View", {0, 0, 0}, 10);
  Frames(1);
  DoMove(view->GetTransform(), {0, 0, 8}, 1).SetEase(Ease::Linear);
  Frames(16);
  // After 16 of 64 frames the tween has covered a quarter of 8, which is 2. A brain that ran
  // before the tweens would still show the previous frame's 1.875.
  EXPECT_FLOAT_EQ(view->GetTransform().Position().z, 2);
  EXPECT_FLOAT_EQ(Seen().z, 2) << "the brain runs after the tweens";
}

TEST_F(CameraBrainTest, ADestroyedViewHandsOverWithoutAJump) {
  brain->blendEase = Ease::Linear;
  AddView("Below", {0, 0, 0}, 10);
  VirtualCamera* top = AddView("Top", {4, 0, 0}, 20);
  Frames(1);
  // The view is gone by the next frame, so the blend has to start from the pose the camera holds
  // and not from the view itself. One frame takes it from 4 to 3.9375, and the other 63 complete
  // the second.
  host.Destroy(&top->Object());
  Frames(1);
  EXPECT_NEAR(Seen().x, 4 - 4.0f / 64, 1e-4) << "blends from where the gone view left the camera";
  Frames(63);
  EXPECT_EQ(Seen(), glm::vec3(0, 0, 0));
}

}  // namespace
}  // namespace engine
