/*
 * Checks how anchors, pivot, size and anchored position turn into a rect inside the parent, and
 * how that rect reaches the screen. Elements come from the fixture's helpers, and their fields are
 * then changed directly. Some tests read the result at once, because the size and the rect follow
 * the current fields; others run a frame first, because transforms are brought up to date there. A
 * rect is expressed relative to its own pivot, so its lower-left corner is minus the pivot
 * fraction times the size. Expected values are worked out by hand from that rule.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

namespace ui_test {
namespace {

// The label goes into each failure message, since the same check runs for many table rows and the
// failing line alone would not tell which row it was.
void ExpectRect(const Rect& r, const Rect& expected, const std::string& label) {
  EXPECT_FLOAT_EQ(r.x, expected.x) << label;
  EXPECT_FLOAT_EQ(r.y, expected.y) << label;
  EXPECT_FLOAT_EQ(r.width, expected.width) << label;
  EXPECT_FLOAT_EQ(r.height, expected.height) << label;
}

// Compares x and y and leaves z out. The fixed tolerance absorbs the rounding that rotation
// brings, which a comparison in float steps would reject near zero.
void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& label) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << label;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << label;
}

class RectLayout : public UiTest {};

// One row of inputs with two results: where the pivot lands, measured from the parent's pivot, and
// the element's rect, measured from its own pivot.
struct AnchorCase {
  const char* label;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  glm::vec2 expectedPivotInParent;
  Rect expectedRect;
};

// The parent is 1000×500 with its pivot in the middle: its rect spans
// (-500, -250) to (500, 250).
TEST_F(RectLayout, AnchorsPivotSizeAndPositionPlaceTheRectInItsParent) {
  // Size is the anchor span times the parent's size plus sizeDelta; the pivot lies at its own
  // fraction of the anchor span, moved by anchoredPosition. In the last row the anchors span 250
  // to 750 of 1000, so the width is 500 + 10 = 510, and the left pivot lands at -500 + 250 + 5 =
  // -245.
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {0, 0}, {-50, -25, 100, 50}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-490, -230}, {0, 0, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {0, 0}, {-490, -230, 980, 460}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {490, 240}, {-200, -100, 200, 100}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {0, 250}, {-500, -120, 1000, 120}},
      {"middle half, left pivot",
       {0.25f, 0.5f},
       {0.75f, 0.5f},
       {0, 0.5f},
       {10, 30},
       {5, 0},
       {-245, 0},
       {0, -15, 510, 30}},
  };
  Canvas* canvas = MakeCanvas();
  RectTransform* parent = AddRect(canvas, "Parent", {0, 0, 1000, 500});
  // Moving the pivot from the corner to the middle shifts the origin that the children's expected
  // positions are measured from.
  parent->pivot = glm::vec2(0.5f);
  for (const AnchorCase& c : cases) {
    RectTransform* rt = AddRect(parent, c.label, {});
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.anchoredPosition;
    // No frame runs between setting the fields and reading the rect, so the answer must come from
    // the current field values.
    ExpectRect(rt->rect(), c.expectedRect, c.label);
    EXPECT_FLOAT_EQ(rt->PivotPositionInParent().x, c.expectedPivotInParent.x) << c.label;
    EXPECT_FLOAT_EQ(rt->PivotPositionInParent().y, c.expectedPivotInParent.y) << c.label;
  }
}

// The anchors span half of 400 and the full 300. A width of 250 therefore needs sizeDelta 250 -
// 200 = 50, and a height of 100 needs 100 - 300 = -200: a stretched element gets a negative delta
// when it is smaller than its span.
TEST_F(RectLayout, SizeWithCurrentAnchorsAccountsForStretching) {
  RectTransform* parent = AddRect(MakeCanvas(), "Parent", {0, 0, 400, 300});
  RectTransform* rt = AddRect(parent, "Child", {});
  rt->anchorMin = {0.25f, 0};
  rt->anchorMax = {0.75f, 1};
  rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 250);
  rt->SetSizeWithCurrentAnchors(Axis::Vertical, 100);
  EXPECT_FLOAT_EQ(rt->sizeDelta.x, 50);
  EXPECT_FLOAT_EQ(rt->sizeDelta.y, -200);
  EXPECT_EQ(rt->Size(), glm::vec2(250, 100));
}

TEST_F(RectLayout, WorldCornersAreScreenPixelsWithRotationAndScale) {
  RectTransform* rt = AddRect(MakeCanvas(), "Box", {100, 200, 300, 100});
  // Index 0 is the lower-left corner and index 2 the one diagonally opposite, named for the
  // unrotated element; they keep their index when it turns.
  auto c = rt->WorldCorners();
  ExpectNear(c[0], {100, 200, 0}, "lower-left");
  ExpectNear(c[2], {400, 300, 0}, "upper-right");

  // Rotation and scale turn about the pivot (here the lower-left corner).
  rt->GetTransform().SetLocalEulerAngles({0, 0, 90});
  c = rt->WorldCorners();
  ExpectNear(c[0], {100, 200, 0}, "pivot stays");
  // The offset (300, 100) from the pivot turns into (-100, 300), which added to (100, 200) gives
  // (0, 500).
  ExpectNear(c[2], {0, 500, 0}, "upper-right turned a quarter");

  // The rotation is undone first so that the scale is seen alone: 100 + 2 × 300 = 700 across, with
  // the height unchanged.
  rt->GetTransform().SetLocalEulerAngles({0, 0, 0});
  rt->GetTransform().SetLocalScale({2, 1, 1});
  c = rt->WorldCorners();
  ExpectNear(c[2], {700, 300, 0}, "upper-right stretched");
}

TEST_F(RectLayout, ChildrenFollowTheirParentsAcrossFrames) {
  RectTransform* panel = AddRect(MakeCanvas(), "Panel", {0, 0, 500, 500});
  RectTransform* child = AddRect(panel, "Child", {10, 10, 50, 50});
  // The first frame settles both elements, so the second has to carry the parent's move on to a
  // child whose own fields did not change: 100 + 10 = 110.
  Frames(1);
  panel->anchoredPosition = {100, 0};
  Frames(1);
  EXPECT_NEAR(child->GetTransform().Position().x, 110, 1e-4f);
}

TEST_F(RectLayout, AMoveOfTheTransformIsTakenIntoTheAnchoredPosition) {
  RectTransform* rt = AddRect(MakeCanvas(), "Box", {100, 200, 10, 10});
  // The box has to be placed before its local position is read, so that the offset added below is
  // a move away from a known placement.
  Frames(1);
  // A tween or a drag moves the Transform; the rect keeps the move.
  glm::vec3 p = rt->GetTransform().LocalPosition();
  rt->GetTransform().SetLocalPosition(p + glm::vec3(30, -20, 0));
  Frames(1);
  EXPECT_EQ(rt->anchoredPosition, glm::vec2(130, 180));
  ExpectNear(rt->WorldCorners()[0], {130, 180, 0}, "moved");
}

// Returns null when the element is in none of the canvas passes. The pointer leads into the
// frame's own node list, so it must not outlive that list.
const UiNode* NodeOf(const UiFrame& frame, const RectTransform* rt) {
  for (const UiCanvasPass& pass : frame.canvases)
    for (const UiNode& node : pass.nodes)
      if (node.rectTransform == rt) return &node;
  return nullptr;
}

// Placing an unchanged element again only compares what it was placed from;
// each change below must still reach the element's transform and rect.
TEST_F(RectLayout, EveryChangeAPlacementDependsOnIsPlacedAgain) {
  RectTransform* panel = AddRect(MakeCanvas(), "Panel", {100, 100, 400, 400});
  RectTransform* child = AddRect(panel, "Child", {});
  child->anchorMin = glm::vec2(0);
  child->anchorMax = glm::vec2(1);
  child->pivot = glm::vec2(0.5f);
  child->sizeDelta = {-20, -20};
  // Steps build on one another: each change is made on top of the earlier ones, so reordering or
  // removing a step alters the expected values after it.
  struct Step {
    const char* label;
    std::function<void()> change;
    glm::vec2 pivotInCanvas;  // canvas units
    Rect rect;
    float screenScale = 1;
  };
  // As built, the child is 400 - 20 = 380 wide around the panel's middle at 100 + 200 = 300. Once
  // the panel is 600 wide, the middle is at 400 and the width 580. At the end the panel starts at
  // 200 and the child's pivot is its corner, giving 200 + 10 = 210; anchors spanning half the
  // panel leave 300 - 100 = 200 of width.
  const Step steps[] = {
      {"as built", [] {}, {300, 300}, {-190, -190, 380, 380}},
      {"parent resized",
       [&] {
         panel->sizeDelta = {600, 400};
       },
       {400, 300},
       {-290, -190, 580, 380}},
      {"own size",
       [&] {
         child->sizeDelta = {-100, -20};
       },
       {400, 300},
       {-250, -190, 500, 380}},
      {"own position",
       [&] {
         child->anchoredPosition = {10, 5};
       },
       {410, 305},
       {-250, -190, 500, 380}},
      {"parent's transform moved",
       [&] { panel->GetTransform().SetLocalPosition(panel->GetTransform().LocalPosition() + glm::vec3(100, 0, 0)); },
       {510, 305},
       {-250, -190, 500, 380}},
      {"screen resized",
       [&] {
         host.GetInput().SetScreenSize({540, 960});
       },
       {510, 305},
       {-250, -190, 500, 380},
       0.5f},
      {"own pivot", [&] { child->pivot = glm::vec2(0); }, {210, 105}, {0, 0, 500, 380}, 0.5f},
      {"own anchors",
       [&] {
         child->anchorMax = {0.5f, 1};
       },
       {210, 105},
       {0, 0, 200, 380},
       0.5f},
  };
  for (const Step& step : steps) {
    step.change();
    Frames(1);
    const glm::vec3 pivot = child->GetTransform().Position();
    // World positions are in pixels while the table is in canvas units. After the screen is
    // halved, 510 units must appear at 255 pixels, and the rect stays in units.
    EXPECT_NEAR(pivot.x, step.pivotInCanvas.x * step.screenScale, 1e-3f) << step.label;
    EXPECT_NEAR(pivot.y, step.pivotInCanvas.y * step.screenScale, 1e-3f) << step.label;
    const UiNode* node = NodeOf(ui().Refresh(), child);
    ASSERT_NE(node, nullptr) << step.label;
    // The rect stored in the drawn frame and the one asked of the element are compared separately,
    // so a stale copy in either shows up.
    ExpectRect(node->rect, step.rect, step.label);
    ExpectRect(child->rect(), step.rect, step.label);
  }
}

}  // namespace
}  // namespace ui_test
