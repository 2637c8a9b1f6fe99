/*
 * Drives the game's touch input through simulated finger events and checks two ways of reading it:
 * events pushed to subscribers and a drag value polled once per frame. InputSystemTest writes what
 * it hears into one ordered list, so a test can compare a whole stroke at once, while
 * PolledDragTest sends a pointer event and then asks for the drag. Both read drags as fractions of
 * the 1000×2000 screen. The last test covers the conversion from pixels on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "touch_fixture.h"

namespace {

class InputSystemTest : public TouchTest {
 protected:
  // The base constructor has already created input, so the handlers can be attached here, before a
  // test sends its first event.
  InputSystemTest() {
    input->OnTouch.Subscribe([this] { events.push_back("touch"); });
    input->OnRelease.Subscribe([this] { events.push_back("release"); });
    input->OnDragAction.Subscribe([this](glm::vec2 d) {
      events.push_back("drag");
      drags.push_back(d);
    });
  }

  // A button covering the lower-left 200×200 pixels of the screen.
  void AddButtonAtCorner() {
    // The button needs a canvas above it in the hierarchy, and an image on the same object gives
    // it an area for the press to land on.
    engine::SceneObject* canvasObject = host.CreateObject("Canvas");
    canvasObject->AddComponent<engine::ui::RectTransform>();
    canvasObject->AddComponent<engine::ui::Canvas>();
    engine::SceneObject* o = host.CreateObject("Button");
    o->GetTransform().SetParent(&canvasObject->GetTransform(), false);
    auto* rect = o->AddComponent<engine::ui::RectTransform>();
    // With anchors and pivot all at zero, the rectangle grows from the parent's lower-left corner,
    // so sizeDelta is its size: x and y from 0 to 200.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0);
    rect->sizeDelta = {200, 200};
    o->AddComponent<engine::ui::Image>();
    o->AddComponent<engine::ui::Button>()->onClick.Subscribe([this] { ++buttonClicks; });
  }

  std::vector<std::string> events;
  std::vector<glm::vec2> drags;
  int buttonClicks = 0;
};

TEST_F(InputSystemTest, ForwardsPressDragAndReleaseWithDragAsScreenFraction) {
  Press({100, 100});
  // From (100, 100) this is 100 of 1000 pixels across and 400 of 2000 up, hence (0.1, 0.2). The
  // next move is measured from here and not from the press: -50 / 1000 = -0.05.
  Move({200, 500});
  Move({150, 500});
  Release({150, 500});
  EXPECT_EQ(events, (std::vector<std::string>{"touch", "drag", "drag", "release"}));
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_FLOAT_EQ(drags[0].x, 0.1f);
  EXPECT_FLOAT_EQ(drags[0].y, 0.2f);
  EXPECT_FLOAT_EQ(drags[1].x, -0.05f);
  EXPECT_FLOAT_EQ(drags[1].y, 0.0f);
}

TEST_F(InputSystemTest, APressTakenByAButtonNeverReachesTheGame) {
  AddButtonAtCorner();
  // Both ends lie inside the 200×200 button, so the stroke ends as a click and the game hears no
  // part of it, not even the drag.
  Stroke({100, 100}, {120, 150});
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_TRUE(events.empty());

  // A stroke that starts outside the button gets through, which shows that the silence above came
  // from the button.
  Stroke({500, 1000}, {520, 1000});
  EXPECT_EQ(events, (std::vector<std::string>{"touch", "drag", "release"}));
}

TEST_F(InputSystemTest, EventsWaitForAMainCameraAndFindANewOne) {
  // The input system outlives its camera: without one it drops the stroke and reports a null
  // camera instead of keeping a dangling pointer.
  host.DestroyImmediate(&camera->Object());
  Stroke({100, 100}, {300, 300});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(input->MainCamera(), nullptr);

  // The new camera is picked up with no call to the input system, so callers need not tell it when
  // the camera changes.
  engine::Camera* replacement = AddMainCamera();
  Stroke({100, 100}, {300, 300});
  EXPECT_EQ(events, (std::vector<std::string>{"touch", "drag", "release"}));
  EXPECT_EQ(input->MainCamera(), replacement);
}

TEST_F(InputSystemTest, ADisabledSurfaceHearsNothingUntilEnabledAgain) {
  input->SetEnabled(false);
  Stroke({100, 100}, {300, 300});
  EXPECT_TRUE(events.empty());

  input->SetEnabled(true);
  Stroke({100, 100}, {300, 300});
  EXPECT_EQ(events, (std::vector<std::string>{"touch", "drag", "release"}));
}

TEST_F(InputSystemTest, UsesTheTouchSurfaceTheSceneGave) {
  engine::SceneObject* o = host.CreateObject("Surface");
  // The surface goes on before the input system, which must then adopt it. The expected total of
  // two is this surface plus the one belonging to the fixture's own input system.
  auto* surface = o->AddComponent<engine::ui::TouchSurface>();
  auto* second = o->AddComponent<game::InputSystem>();
  int touches = 0;
  second->OnTouch.Subscribe([&touches] { ++touches; });
  Press({500, 500});
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(o->GetComponent<engine::ui::TouchSurface>(), surface);
  EXPECT_EQ(host.FindObjectsOfType<engine::ui::TouchSurface>().size(), 2u) << "no second surface added";
}

// The polled query, called once per frame the way a per-frame reader would.
class PolledDragTest : public TouchTest {
 protected:
  // Polls right after the event's frame. The query remembers the last position between calls, so a
  // skipped or doubled poll would change the next answer.
  glm::vec2 After(engine::InputEvent::Kind kind, glm::vec2 p) {
    Pointer(kind, p);
    return input->GetNormalizedDragInput();
  }
  glm::vec2 AfterIdleFrame() {
    Frames(1);
    return input->GetNormalizedDragInput();
  }
};

TEST_F(PolledDragTest, ReportsMovementWhileHeldAndZeroAfterRelease) {
  using Kind = engine::InputEvent::Kind;
  EXPECT_EQ(After(Kind::PointerDown, {100, 100}), glm::vec2(0));
  // 200 / 1000 across and 400 / 2000 up both give 0.2.
  EXPECT_EQ(After(Kind::PointerMove, {300, 500}), glm::vec2(0.2f, 0.2f));
  EXPECT_EQ(AfterIdleFrame(), glm::vec2(0)) << "held still";
  EXPECT_EQ(After(Kind::PointerMove, {400, 500}), glm::vec2(0.1f, 0));
  EXPECT_EQ(After(Kind::PointerUp, {400, 500}), glm::vec2(0));
  EXPECT_EQ(AfterIdleFrame(), glm::vec2(0));
  // The release also clears the stored position, so the next press can't be measured from an old
  // point.
  EXPECT_EQ(input->previousMousePosition, glm::vec3(0));
}

TEST_F(PolledDragTest, ThePressFrameRepeatsThePreviousDelta) {
  using Kind = engine::InputEvent::Kind;
  After(Kind::PointerDown, {100, 100});
  After(Kind::PointerMove, {200, 100});
  // A second press without a release: the press frame keeps the last answer.
  EXPECT_EQ(After(Kind::PointerDown, {700, 700}), glm::vec2(0.1f, 0));
  // Only y changed since the second press: 200 / 2000 = 0.1. Measured from the first stroke's
  // (200, 100), x would have been 0.5.
  EXPECT_EQ(After(Kind::PointerMove, {700, 900}), glm::vec2(0, 0.1f)) << "measured from the new press";
}

TEST_F(PolledDragTest, ADeltaNeverOutlivesAPressWhoseReleaseWasNotPolled) {
  using Kind = engine::InputEvent::Kind;
  After(Kind::PointerDown, {100, 100});
  // Leaves a delta of 0.5 behind, which the idle poll below must not return although no poll saw
  // the release.
  After(Kind::PointerMove, {600, 100});
  Release({600, 100});  // not polled on this frame
  EXPECT_EQ(AfterIdleFrame(), glm::vec2(0));
}

TEST(FractionOfScreen, UsesWholePixelsAndSurvivesAnEmptyScreen) {
  // The screen size is cut to 100×200 before dividing, so both parts are exactly 0.5; 50 / 100.7
  // would give about 0.497.
  EXPECT_EQ(game::FractionOfScreen({50, 100}, {100.7f, 200.2f}), glm::vec2(0.5f, 0.5f));
  // An empty screen yields zero instead of a division by zero.
  EXPECT_EQ(game::FractionOfScreen({50, 100}, {0, 0}), glm::vec2(0));
}

}  // namespace
