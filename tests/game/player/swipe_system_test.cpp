/*
 * Checks how a stroke is sorted into eight directions or none, and how the swipe system gets
 * strokes from the touch surface. The classifier is tested alone on pairs of points; the fixture
 * then sends real pointer events and collects the reported swipes. The remaining tests cover a
 * stroke squeezed into one frame, switching the system off and on, and a surface created after the
 * system.
 */
#include "game/player/swipe_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "touch_fixture.h"

namespace {

using game::SwipeData;
using game::SwipeDirection;
using game::SwipeSystem;

TEST(SwipeClassification, EachStrokeGetsItsDirection) {
  struct Case {
    glm::vec2 from, to;
    SwipeDirection expected;
  };
  // Straight directions own a cone around their axis, and what falls between cones is diagonal.
  // The limit lies between the 9.5° and 26.6° cases; the Left stroke, 20 up over 300 across, is
  // only about 3.8° off. Identical points have no direction and give None.
  const Case cases[] = {
      {{100, 100}, {100, 400}, SwipeDirection::Up},
      {{100, 100}, {400, 400}, SwipeDirection::UpRight},
      {{100, 100}, {400, 150}, SwipeDirection::Right},    // about 9.5° off the axis
      {{100, 100}, {400, 250}, SwipeDirection::UpRight},  // about 26.6°: past the axis cone
      {{100, 100}, {100, 100}, SwipeDirection::None},
      {{400, 400}, {400, 100}, SwipeDirection::Down},
      {{400, 400}, {100, 420}, SwipeDirection::Left},
      {{400, 400}, {100, 700}, SwipeDirection::UpLeft},
      {{400, 400}, {700, 100}, SwipeDirection::DownRight},
      {{400, 400}, {100, 100}, SwipeDirection::DownLeft},
      {{100, 100}, {100.5f, 100.5f}, SwipeDirection::UpRight},  // no minimum length
  };
  for (const Case& c : cases) {
    // The message repeats the classification by name, since the enum value alone would say little
    // in a failure.
    EXPECT_EQ(SwipeSystem::ClassifySwipe(c.from, c.to), c.expected)
        << "(" << c.from.x << "," << c.from.y << ") -> (" << c.to.x << "," << c.to.y << ") gave "
        << game::SwipeDirectionName(SwipeSystem::ClassifySwipe(c.from, c.to));
  }
}

class SwipeSystemTest : public TouchTest {
 protected:
  SwipeSystemTest() {
    // The base class has already made the input system and its surface, so here the swipe system
    // finds one waiting.
    swipes = host.CreateObject("SwipeSystem")->AddComponent<SwipeSystem>();
    swipes->OnSwipe.Subscribe([this](SwipeData d) { seen.push_back(d); });
  }
  SwipeSystem* swipes = nullptr;
  std::vector<SwipeData> seen;
};

TEST_F(SwipeSystemTest, AStrokeOnTheSurfaceIsReportedWithItsEnds) {
  Stroke({100, 100}, {100, 400});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].StartPosition, glm::vec2(100, 100));
  EXPECT_EQ(seen[0].EndPosition, glm::vec2(100, 400));
  EXPECT_EQ(seen[0].Direction, SwipeDirection::Up);
}

TEST_F(SwipeSystemTest, AStrokeWithinOneFrameKeepsItsRealEnds) {
  using Kind = engine::InputEvent::Kind;
  // Queues the events directly, because Press, Move and Release would run a frame for each.
  // Reading the pointer once per frame would see only the last position, (100, 400), and lose the
  // start.
  for (auto [kind, p] : {std::pair{Kind::PointerDown, glm::vec2(400, 400)},
                         {Kind::PointerMove, glm::vec2(100, 400)},
                         {Kind::PointerUp, glm::vec2(100, 400)}}) {
    engine::InputEvent e;
    e.kind = kind;
    e.position = p;
    host.GetInput().Queue(e);
  }
  Frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Direction, SwipeDirection::Left);
}

TEST_F(SwipeSystemTest, ListensOnlyWhileEnabled) {
  // Disabling must drop the subscription and enabling must restore it exactly once: a doubled one
  // would report the second stroke twice.
  swipes->SetEnabled(false);
  Stroke({100, 100}, {400, 100});
  EXPECT_TRUE(seen.empty());

  swipes->SetEnabled(true);
  Stroke({100, 100}, {400, 100});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Direction, SwipeDirection::Right);
}

TEST_F(SwipeSystemTest, FindsATouchSurfaceCreatedAfterIt) {
  // The fixture's own pair has to go first, or the new swipe system would find the old surface.
  // The input pointer is dead from here on.
  host.DestroyImmediate(&input->Object());
  host.DestroyImmediate(&swipes->Object());
  {
    engine::Host::LifecycleBatch batch(host);
    engine::SceneObject* swipeObject = host.CreateObject("SwipeSystem");
    swipes = swipeObject->AddComponent<SwipeSystem>();
    // The swipe system enters the batch ahead of the input system, so no surface exists yet when
    // its turn comes.
    batch.Add(swipeObject);
    engine::SceneObject* inputObject = host.CreateObject("InputSystem");
    inputObject->AddComponent<game::InputSystem>();
    batch.Add(inputObject);
  }
  swipes->OnSwipe.Subscribe([this](SwipeData d) { seen.push_back(d); });
  // Lets the new objects start before the stroke; the search for the surface has to be complete by
  // then.
  Frames(1);
  // Straight down by 50 pixels, which is enough because no minimum length applies.
  Stroke({100, 100}, {100, 50});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Direction, SwipeDirection::Down);
}

}  // namespace
