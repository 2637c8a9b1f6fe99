/*
 * Runs the tween shortcuts on real interface elements, stepping the host's frames to advance time,
 * and checks the values they leave behind. One test lets tweens finish; the other destroys the
 * element halfway.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class UiTweens : public UiTest {
 protected:
  // Initialised after the base class constructor, so the screen size and the interface system are
  // already in place.
  Canvas* canvas = MakeCanvas();
};

TEST_F(UiTweens, ShortcutsReachTheirEndValuesExactly) {
  CanvasGroup* group = canvas->Object().AddComponent<CanvasGroup>();
  Image* bar = AddImage(canvas, "Bar", {0, 0, 100, 10});
  bar->fillAmount = 0;
  Text* label = AddRect(canvas, "Label", {0, 0, 100, 10})->Object().AddComponent<Text>();
  RectTransform* panel = bar->GetComponent<RectTransform>();

  DoFade(*group, 0.25f, 0.5f);
  DoFillAmount(*bar, 0.8f, 0.5f).SetEase(engine::Ease::Linear);
  DoColor(*label, {1, 0, 0, 1}, 0.5f);
  DoFade(*bar, 0.5f, 0.5f);
  DoAnchorPosY(*panel, 300, 0.5f);
  DoSizeDelta(*panel, {40, 40}, 0.5f);
  DoPivot(*panel, {0.5f, 0.5f}, 0.5f);
  // Half of the 0.5 second duration has passed, so fill is 0.8 × 0.5 = 0.4.
  Frames(16);  // a quarter second: linear fill is halfway
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
  Seconds(0.5);
  // Exact equality holds only if the last step writes the end value itself instead of adding up
  // increments.
  EXPECT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(bar->fillAmount, 0.8f);
  EXPECT_EQ(label->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(bar->color.a, 0.5f);
  EXPECT_EQ(panel->anchoredPosition, glm::vec2(0, 300));
  EXPECT_EQ(panel->sizeDelta, glm::vec2(40, 40));
  EXPECT_EQ(panel->pivot, glm::vec2(0.5f, 0.5f));
}

TEST_F(UiTweens, ATweenDiesQuietlyWithItsElement) {
  RectTransform* panel = AddRect(canvas, "Panel", {0, 0, 100, 100});
  bool completed = false;
  DoAnchorPos(*panel, {500, 500}, 1).OnComplete([&] { completed = true; });
  Frames(8);
  host.Destroy(&panel->Object());
  // Long enough for the one-second tween to have completed had it survived.
  Seconds(2);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine::Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace ui_test
