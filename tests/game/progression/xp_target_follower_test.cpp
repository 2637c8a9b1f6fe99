/*
 * Checks a world object that stays at a set distance in front of the main camera, in line with the
 * centre of a UI element. The fixture builds the canvas and the element; tests add the camera and
 * the follower themselves, because a missing camera is one of the cases. After a change and a
 * frame, the follower's position is compared with the element's centre by projecting from world to
 * screen or back. The last test looks at the same arrangement in the default content, along with
 * the XP bar's first texts.
 */
#include "game/progression/xp_target_follower.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "game/game_fixture.h"
#include "game/progression/xp_bar_ui_screen_space.h"
#include "host_fixture.h"

namespace {

using game::XpTargetFollower;

// Corners 0 and 2 lie opposite each other, so their midpoint is the centre wherever the pivot is
// and however the element is turned. For example, (170, 815) and (450, 865) give (310, 840).
glm::vec2 CentreOf(engine::ui::RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// A level camera as the stages place it, and an element near the top of a
// 540 × 960 screen.
class XpTarget : public HostTest {
 protected:
  void SetUp() override {
    host.GetInput().SetScreenSize({540, 960});
    engine::SceneObject* canvas = host.CreateObject("ui");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>()->referenceResolution = {540, 960};
    engine::SceneObject* o = host.CreateObject("xp bar");
    o->GetTransform().SetParent(&canvas->GetTransform(), false);
    bar = o->AddComponent<engine::ui::RectTransform>();
    // Anchored to the middle of the top edge, (270, 960), so the offset below puts the pivot at
    // (310, 840).
    bar->anchorMin = bar->anchorMax = {0.5f, 1};
    bar->anchoredPosition = {40, -120};
    bar->sizeDelta = {280, 50};
  }
  engine::Camera* AddCamera() {
    engine::SceneObject* cam = host.CreateObject("camera");
    // The follower is given no camera; the main camera is found by this tag.
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    cam->GetTransform().SetPosition({27, 35, 0});
    cam->GetTransform().SetEulerAngles({52, -90, 0});
    return camera;
  }
  XpTargetFollower* AddFollower() {
    auto* follower = host.CreateObject("target")->AddComponent<XpTargetFollower>();
    follower->target = bar;
    return follower;
  }
  engine::ui::RectTransform* bar = nullptr;
};

TEST_F(XpTarget, StaysUnderTheBarWhereverTheCameraGoes) {
  engine::Camera* camera = AddCamera();
  XpTargetFollower* follower = AddFollower();
  // The camera moves along z as it would from stage to stage while the element stays put on the
  // screen, so the world point has to move with the camera.
  for (float stageZ : {0.0f, 30.0f, 60.0f}) {
    camera->GetTransform().SetPosition({27, 35, stageZ});
    Frames(1);
    const glm::vec3 seen = camera->WorldToScreenPoint(follower->GetTransform().Position());
    const glm::vec2 centre = CentreOf(*bar);
    EXPECT_NEAR(seen.x, centre.x, 0.5) << stageZ;
    EXPECT_NEAR(seen.y, centre.y, 0.5) << stageZ;
    EXPECT_NEAR(seen.z, follower->distanceFromCamera, 1e-3) << stageZ;
  }
}

// The target works its point out again only when something it depends on
// changed: each change here must still bring it under the bar.
TEST_F(XpTarget, FollowsEveryChangeOfTheBarTheCameraTheScreenAndItself) {
  engine::Camera* camera = AddCamera();
  XpTargetFollower* follower = AddFollower();
  engine::SceneObject* panel = host.CreateObject("panel");
  // Makes the panel a sibling of the bar, with an offset of its own, so that moving the bar under
  // it later shifts the bar on the screen.
  panel->GetTransform().SetParent(bar->GetTransform().Parent(), false);
  auto* panelRect = panel->AddComponent<engine::ui::RectTransform>();
  panelRect->anchoredPosition = {-150, 200};
  auto* canvas = bar->GetTransform().Parent()->Object().GetComponent<engine::ui::Canvas>();
  // Lets the follower settle first, so that each case below starts from a point already worked
  // out.
  Frames(1);
  // The changes add up: each starts from what the earlier ones left, and some need them. Moving
  // the panel matters only once the bar hangs under it, for example. Keep the order, or check that
  // a moved entry still shifts the point.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"bar moved", [&] { bar->anchoredPosition += glm::vec2(30, -20); }},
      {"bar's pivot",
       [&] {
         // The anchored position stays, so the rectangle shifts around it: with the pivot in its
         // top left corner, the centre lies at (140, -25) from the pivot.
         bar->pivot = {0, 1};
       }},
      {"bar's size",
       [&] {
         // Moves the centre only because the pivot is now in a corner: from (140, -25) to (60,
         // -40) relative to it. Around a central pivot the same change would leave the centre
         // where it was.
         bar->sizeDelta = {120, 80};
       }},
      {"bar's transform tweened",
       [&] {
         // Goes through the transform instead of the anchored position, as a tween would, so
         // watching the layout fields alone would miss it.
         bar->GetTransform().SetLocalPosition({10, 10, 0});
       }},
      {"bar turned",
       [&] {
         bar->GetTransform().SetLocalEulerAngles({0, 0, 30});
       }},
      {"bar moved to another parent", [&] { bar->GetTransform().SetParent(&panel->GetTransform(), false); }},
      {"that parent moved",
       [&] {
         panelRect->anchoredPosition = {100, -50};
       }},
      {"screen resized",
       [&] {
         // The width is now 720/540 of the reference while the height still matches it. The canvas
         // scaling case that follows needs this difference: with equal ratios, matching by width
         // or by height gives the same scale.
         host.GetInput().SetScreenSize({720, 960});
       }},
      {"canvas scaling", [&] { canvas->matchWidthOrHeight = 0; }},
      {"camera moved",
       [&] {
         camera->GetTransform().SetPosition({27, 35, 30});
       }},
      {"camera turned",
       [&] {
         camera->GetTransform().SetEulerAngles({45, -90, 0});
       }},
      {"camera's field of view", [&] { camera->fieldOfView = 60; }},
      {"distance", [&] { follower->distanceFromCamera = 14; }},
      {"target moved by someone",
       [&] {
         // Nothing the point is computed from changes here, so the follower must also notice that
         // it is no longer where it put itself.
         follower->GetTransform().SetPosition({0, 0, 0});
       }},
  };
  for (const auto& [name, change] : changes) {
    change();
    // Read after the change but before the frame, so this is the outdated position. If it already
    // matched the expected point, the case would pass even with a follower that did nothing.
    const glm::vec3 before = follower->GetTransform().Position();
    Frames(1);
    const glm::vec2 centre = CentreOf(*bar);
    // Worked out after the frame from the current centre and distance, independently of the
    // follower's own result.
    const glm::vec3 expected = camera->ScreenToWorldPoint({centre.x, centre.y, follower->distanceFromCamera});
    const glm::vec3 now = follower->GetTransform().Position();
    EXPECT_GT(glm::distance(before, expected), 1e-3f) << name << ": the change should move the point";
    EXPECT_LT(glm::distance(now, expected), 1e-3f) << name;
  }
}

TEST_F(XpTarget, WaitsQuietlyForACameraAndComplainsAboutAMissingBar) {
  engine::LogCapture log;
  XpTargetFollower* follower = AddFollower();
  // A position the follower would not compute by itself, so any move made without a camera shows.
  follower->GetTransform().SetPosition({1, 2, 3});
  Frames(3);
  EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(1, 2, 3)) << "between level scenes";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  AddCamera();
  Frames(1);
  EXPECT_NE(follower->GetTransform().Position(), glm::vec3(1, 2, 3));

  // The camera exists by now, so the missing target is the only thing that keeps this one from
  // moving.
  auto* lost = host.CreateObject("lost")->AddComponent<XpTargetFollower>();
  lost->GetTransform().SetPosition({4, 5, 6});
  Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "XP target"));
  EXPECT_EQ(lost->GetTransform().Position(), glm::vec3(4, 5, 6));
}

// The default content: once the first level is in view, the XP bar shows the
// new player's level and XP, and the orbs' target sits under the bar.
class XpContent : public GameTest {};

// Checks the wiring of the content rather than the follower's arithmetic, so the target only has
// to lie within the bar's rectangle.
TEST_F(XpContent, TheMainSceneXpBarShowsTheLevelAndItsTargetSitsUnderIt) {
  StartHost();
  host->GetInput().SetScreenSize({540, 960});
  UseContent();
  ASSERT_NE(host->Scenes().LoadScene(0), nullptr);
  Seconds(1.5);  // start-up, fader, first level scene
  auto* bar = host->FindObjectOfType<game::XpBarUiScreenSpace>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->levelText && bar->xpText && bar->bar);
  EXPECT_EQ(bar->levelText->text, "1");
  EXPECT_EQ(bar->xpText->text, "0 / 10");
  EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0);

  // The same tag the XP orbs fly to.
  engine::SceneObject* target = host->FindWithTag("TargetForXp");
  ASSERT_NE(target, nullptr);
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  auto* follower = target->GetComponent<XpTargetFollower>();
  ASSERT_NE(follower, nullptr);
  ASSERT_NE(follower->target.Get(), nullptr);
  // The depth is checked along with x and y because a point behind the camera can project onto the
  // bar as well.
  const glm::vec3 seen = camera->WorldToScreenPoint(target->GetTransform().Position());
  engine::ui::RectTransform* barRect = bar->GetComponent<engine::ui::RectTransform>();
  const auto corners = barRect->WorldCorners();
  EXPECT_GT(seen.z, 0) << "in front of the camera";
  EXPECT_GE(seen.x, corners[0].x);
  EXPECT_LE(seen.x, corners[2].x);
  EXPECT_GE(seen.y, corners[0].y);
  EXPECT_LE(seen.y, corners[2].y);
}

}  // namespace
