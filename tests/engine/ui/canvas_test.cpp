/*
 * Checks how a canvas fits the screen and how canvas groups pass their settings down the tree. The
 * scaling tests set a screen size and compare the root's size in canvas units, and the corners of
 * its children in screen pixels, against a reference of 1080 × 1920. One test disturbs the root's
 * placement step by step and expects its child to stay put on the screen. The group tests read the
 * combined state from ResolveCanvasGroups and, for alpha, also from the vertices of the draw list.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/log.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class CanvasScaling : public UiTest {};

TEST_F(CanvasScaling, ScaleIsTheLogAverageOfWidthAndHeightRatios) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},       {{540, 960}, 0.5f, 0.5f},   {{2160, 3840}, 0.5f, 2.0f},
      {{1080, 960}, 0.5f, 0.70710678f}, {{1920, 1080}, 0.5f, 1.0f},  // landscape: ratios 16/9 and 9/16
      {{1080, 960}, 0.0f, 1.0f},        {{1080, 960}, 1.0f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CanvasScaleFactor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(CanvasScaleFactor({0, 0}, {1080, 1920}, 0.5f), 1.0f) << "a zero screen falls back to 1";
}

TEST_F(CanvasScaling, ScreenCanvasCoversTheScreenInScaledUnits) {
  Canvas* canvas = MakeCanvas();
  // Half the reference in both directions, so the scale is 0.5 and the root keeps 1080 × 1920
  // units. No frame is run before the size is read, so it must already follow the new screen.
  host.GetInput().SetScreenSize({540, 960});
  RectTransform* root = canvas->GetComponent<RectTransform>();
  EXPECT_EQ(root->Size(), glm::vec2(1080, 1920)) << "the reference resolution fits exactly";

  // A full-screen child spans the screen's pixels; a 100-unit box is 50 pixels.
  RectTransform* full = AddRect(canvas, "Full", {});
  full->Stretch();
  auto corners = full->WorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_NEAR(corners[0].x, 0, 1e-3f);
  EXPECT_NEAR(corners[2].x, 540, 1e-3f);
  EXPECT_NEAR(corners[2].y, 960, 1e-3f);
  RectTransform* box = AddRect(canvas, "Box", {100, 100, 100, 100});
  corners = box->WorldCorners();
  EXPECT_NEAR(corners[0].x, 50, 1e-3f);
  EXPECT_NEAR(corners[2].x, 100, 1e-3f);

  // A wider screen keeps the scale between the two ratios and grows the width.
  host.GetInput().SetScreenSize({1080, 960});
  // The width ratio is 1 and the height ratio 0.5, so the scale is about 0.7071 and the root
  // measures about 1527 × 1358 units.
  EXPECT_NEAR(root->Size().x, 1080 / 0.70710678f, 1e-2f);
  EXPECT_NEAR(root->Size().y, 960 / 0.70710678f, 1e-2f);
}

// The root placement is checked only when something it comes from changed;
// each change must put the canvas back over the screen.
TEST_F(CanvasScaling, TheRootIsPlacedAgainAfterEveryChangeItComesFrom) {
  engine::SceneObject* holder = host.CreateObject("Holder");
  Canvas* canvas = MakeCanvas();
  // The canvas hangs under another object, so that changes further up the tree can push it out of
  // place too.
  canvas->GetTransform().SetParent(&holder->GetTransform(), false);
  RectTransform* box = AddRect(canvas, "Box", {100, 100, 100, 100});
  RectTransform* root = canvas->GetComponent<RectTransform>();
  struct Step {
    const char* label;
    std::function<void()> change;
    glm::vec2 lowerLeft;  // screen pixels
    glm::vec2 upperRight;
  };
  // The steps build on each other: a change stays in force for the ones after it. The box covers
  // pixels 100 to 200 until the smaller screen halves the scale and with it both corners.
  const Step steps[] = {
      {"as built", [] {}, {100, 100}, {200, 200}},
      {"canvas moved",
       [&] {
         canvas->GetTransform().SetPosition({300, 20, 5});
       },
       {100, 100},
       {200, 200}},
      {"canvas scaled",
       [&] {
         canvas->GetTransform().SetLocalScale({3, 3, 1});
       },
       {100, 100},
       {200, 200}},
      {"holder scaled",
       [&] {
         // The canvas itself isn't touched here or in the next step, so its placement has to
         // notice a change in its parent and cancel it out.
         holder->GetTransform().SetLocalScale({2, 2, 1});
       },
       {100, 100},
       {200, 200}},
      {"holder turned",
       [&] {
         holder->GetTransform().SetEulerAngles({0, 0, 40});
       },
       {100, 100},
       {200, 200}},
      {"screen resized",
       [&] {
         host.GetInput().SetScreenSize({540, 960});
       },
       {50, 50},
       {100, 100}},
      {"root pivot",
       [&] {
         // Moving the pivot shifts the root's own origin, yet the area it covers, and so the box,
         // must stay where it was.
         root->pivot = {0, 0};
       },
       {50, 50},
       {100, 100}},
  };
  for (const Step& step : steps) {
    step.change();
    Frames(1);
    // The box is 100 units wide and high, so these two points in its own space are its lower left
    // and upper right corners.
    const glm::vec3 lowerLeft = box->GetTransform().TransformPoint({0, 0, 0});
    const glm::vec3 upperRight = box->GetTransform().TransformPoint({100, 100, 0});
    EXPECT_NEAR(lowerLeft.x, step.lowerLeft.x, 1e-3f) << step.label;
    EXPECT_NEAR(lowerLeft.y, step.lowerLeft.y, 1e-3f) << step.label;
    EXPECT_NEAR(upperRight.x, step.upperRight.x, 1e-3f) << step.label;
    EXPECT_NEAR(upperRight.y, step.upperRight.y, 1e-3f) << step.label;
  }
}

class CanvasGroups : public UiTest {};

TEST_F(CanvasGroups, AlphaMultipliesDownNestedGroupsUnlessOneIgnoresItsParents) {
  Canvas* canvas = MakeCanvas();
  RectTransform* outer = AddRect(canvas, "Outer", {0, 0, 500, 500});
  CanvasGroup* outerGroup = outer->Object().AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  RectTransform* inner = AddRect(outer, "Inner", {0, 0, 100, 100});
  CanvasGroup* innerGroup = inner->Object().AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  Image* image = AddImage(inner, "Image", {0, 0, 10, 10});
  image->color = {1, 0, 0, 0.8f};

  EXPECT_FLOAT_EQ(ResolveCanvasGroups(image->Object()).alpha, 0.25f);
  const engine::UiDrawList& list = ui().BuildDrawList();
  ASSERT_EQ(list.batches.size(), 1u);
  // The image's own 0.8 times 0.5 for each of the two groups gives 0.2. Only alpha is scaled; red
  // stays at 1 instead of being multiplied by it.
  EXPECT_FLOAT_EQ(list.batches[0].vertices[0].color.a, 0.2f) << "alpha multiplied down the tree";
  EXPECT_FLOAT_EQ(list.batches[0].vertices[0].color.r, 1.0f) << "colours stay straight";

  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(ResolveCanvasGroups(image->Object()).alpha, 0.5f);
  // With the outer group ignored only one 0.5 is left: 0.8 × 0.5 = 0.4.
  EXPECT_FLOAT_EQ(ui().BuildDrawList().batches[0].vertices[0].color.a, 0.4f);

  innerGroup->alpha = 0.1f;
  // Disabling the inner group takes away its alpha of 0.1 and also its wish to ignore its parents,
  // so the outer 0.5 counts again.
  innerGroup->SetEnabled(false);
  EXPECT_FLOAT_EQ(ResolveCanvasGroups(image->Object()).alpha, 0.5f) << "a disabled group has no say";

  outerGroup->alpha = 0;
  // The image is left out of the list, rather than added with an alpha of 0.
  EXPECT_TRUE(ui().BuildDrawList().batches.empty()) << "fully transparent draws nothing";
}

TEST_F(CanvasGroups, InteractableAndBlocksRaycastsCombineDownTheTree) {
  RectTransform* outer = AddRect(MakeCanvas(), "Outer", {0, 0, 500, 500});
  CanvasGroup* g = outer->Object().AddComponent<CanvasGroup>();
  RectTransform* inner = AddRect(outer, "Inner", {0, 0, 100, 100});
  g->interactable = false;
  g->blocksRaycasts = false;
  // The inner object has no group of its own yet, so both flags come from the outer one.
  CanvasGroupState s = ResolveCanvasGroups(inner->Object());
  EXPECT_FALSE(s.interactable);
  EXPECT_FALSE(s.blocksRaycasts);
  CanvasGroup* reset = inner->Object().AddComponent<CanvasGroup>();
  // The new group leaves both flags at their defaults, which allow everything. Cutting off the
  // parents is enough to undo the outer group's settings.
  reset->ignoreParentGroups = true;
  s = ResolveCanvasGroups(inner->Object());
  EXPECT_TRUE(s.interactable);
  EXPECT_TRUE(s.blocksRaycasts);
}

}  // namespace
}  // namespace ui_test
