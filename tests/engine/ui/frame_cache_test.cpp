/*
 * Checks that what the interface keeps between frames never hides a later change to activation,
 * parents, order, canvases or rectangles. The fixture puts the button "Under" on a canvas and runs
 * frames so that something is kept; most tests then lay a second button over the same spot, change
 * one thing and see who takes the touch. Clicks are counted per button, and TapWinner turns them
 * into a name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// The interface keeps what it built between frames: every change to the tree
// made after a frame must still be seen by the next touch.
class FrameCache : public UiTest {
 protected:
  // Under covers 600 to 700 by 1000 to 1100, so the shared spot (650, 1050) is its centre.
  FrameCache() {
    canvas = MakeCanvas();
    under = AddButton(canvas, "Under", {600, 1000, 100, 100}, &clicksUnder);
    Frames(2);  // the frame is built and kept
  }

  // Which button a tap at the shared spot clicks: "top", "under" or "".
  std::string TapWinner() {
    const int top = clicksTop, below = clicksUnder;
    Tap(spot);
    if (clicksTop != top) return "top";
    if (clicksUnder != below) return "under";
    return "";
  }

  Canvas* canvas;
  Button* under;
  int clicksTop = 0, clicksUnder = 0;
  const glm::vec2 spot{650, 1050};
};

TEST_F(FrameCache, ChangesToTheTreeAfterAFrameAreSeenByTheNextTouch) {
  // Each case undoes its own change by the same kind of call. Sibling index 5 is beyond the two
  // children the canvas has and simply puts the button last, so on top again.
  struct Case {
    const char* label;
    // Takes the top button out of the way, and puts it back.
    void (*hide)(Canvas* canvas, Button* top);
    void (*show)(Canvas* canvas, Button* top);
  } cases[] = {
      {"activation", [](Canvas*, Button* top) { top->Object().SetActive(false); },
       [](Canvas*, Button* top) { top->Object().SetActive(true); }},
      {"image enabled", [](Canvas*, Button* top) { top->GetComponent<Image>()->SetEnabled(false); },
       [](Canvas*, Button* top) { top->GetComponent<Image>()->SetEnabled(true); }},
      {"moved out and back", [](Canvas*, Button* top) { top->GetTransform().SetParent(nullptr, false); },
       [](Canvas* canvas, Button* top) { top->GetTransform().SetParent(&canvas->GetTransform(), false); }},
      {"sibling order", [](Canvas*, Button* top) { top->GetTransform().SetSiblingIndex(0); },
       [](Canvas*, Button* top) { top->GetTransform().SetSiblingIndex(5); }},
      {"group added", [](Canvas*, Button* top) { top->Object().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       [](Canvas*, Button* top) { top->GetComponent<CanvasGroup>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    // The new button is the last child and so lies over Under. The first tap proves that before
    // anything is hidden.
    Button* top = AddButton(canvas, std::string("Top ") + c.label, {600, 1000, 100, 100}, &clicksTop);
    EXPECT_EQ(TapWinner(), "top") << c.label;
    c.hide(canvas, top);
    // This frame lets the interface build and keep the state without the top button. Showing the
    // button must then undo that state, and the test runs no frame of its own before the next tap.
    Frames(1);
    EXPECT_EQ(TapWinner(), "under") << c.label;
    c.show(canvas, top);
    EXPECT_EQ(TapWinner(), "top") << c.label;
    // Destroys at once, so that the next case starts with Under alone on the canvas.
    host.DestroyImmediate(&top->Object());
  }
}

TEST_F(FrameCache, CanvasesFollowTheirSortingOrderAndTheirEnabling) {
  Canvas* other = MakeCanvas(-1, "Other");
  AddButton(other, "Top", {600, 1000, 100, 100}, &clicksTop);
  EXPECT_EQ(TapWinner(), "under") << "drawn below";
  // A plain field write gives no notice, so the interface has to compare the sorting orders by
  // itself.
  other->sortingOrder = 1;
  EXPECT_EQ(TapWinner(), "top") << "re-sorted without being told";
  other->SetEnabled(false);
  EXPECT_EQ(TapWinner(), "under");
  // The other canvas is still disabled, so with this one inactive no button is left to hit.
  canvas->Object().SetActive(false);
  EXPECT_EQ(TapWinner(), "");
  // Under stays out of reach, because its canvas is still inactive.
  other->SetEnabled(true);
  EXPECT_EQ(TapWinner(), "top");
}

TEST_F(FrameCache, CanvasesOfEqualOrderStackInTheOrderTheyWereEnabled) {
  Canvas* other = MakeCanvas(0, "Other");
  AddButton(other, "Top", {600, 1000, 100, 100}, &clicksTop);
  EXPECT_EQ(TapWinner(), "top") << "enabled later, drawn above";
  // Disabling and enabling moves the canvas to the end of the enabling order, and this order
  // decides between equal sorting orders.
  canvas->SetEnabled(false);
  canvas->SetEnabled(true);
  EXPECT_EQ(TapWinner(), "under") << "enabled again, now the later one";
  // The two orders differ for a moment and then match again. The tie must still go to the canvas
  // that was enabled last.
  other->sortingOrder = -3;
  canvas->sortingOrder = -3;
  EXPECT_EQ(TapWinner(), "under") << "both re-sorted to an equal negative order";
}

TEST_F(FrameCache, ADestroyedElementLeavesTheInterfaceAtOnce) {
  Button* top = AddButton(canvas, "Top", {600, 1000, 100, 100}, &clicksTop);
  // Asks for the hit directly instead of tapping, so no click is needed and no frame has to run
  // between Destroy and the next question.
  ASSERT_EQ(ui().Raycast(spot).object, &top->Object());
  host.Destroy(&top->Object());
  EXPECT_EQ(ui().Raycast(spot).object, &under->Object()) << "destroyed, though freed only at the frame's end";

  // A whole canvas below a destroyed holder goes too.
  engine::SceneObject* holder = host.CreateObject("Holder");
  // The canvas is made at the top level and only then moved below the holder. Its order 3 puts its
  // button over Under.
  Canvas* inner = MakeCanvas(3, "Inner");
  inner->GetTransform().SetParent(&holder->GetTransform(), false);
  Button* innerButton = AddButton(inner, "InnerButton", {600, 1000, 100, 100});
  ASSERT_EQ(ui().Raycast(spot).object, &innerButton->Object());
  host.Destroy(holder);
  EXPECT_EQ(ui().Raycast(spot).object, &under->Object());
  // After this frame the destroyed objects are really freed, so the tap also shows that nothing
  // still refers to them.
  Frames(1);
  EXPECT_EQ(TapWinner(), "under");
}

TEST_F(FrameCache, RectsMovedByTheirFieldsAreHitWhereTheyAreNow) {
  RectTransform* rt = under->GetComponent<RectTransform>();
  // Written straight to the field: the button now covers 100 to 200 on both axes and has left the
  // shared spot.
  rt->anchoredPosition = {100, 100};
  EXPECT_EQ(TapWinner(), "");
  Tap({150, 150});
  EXPECT_EQ(clicksUnder, 1);

  // The same inside a world-space canvas, which is placed when routed or drawn.
  engine::SceneObject* cameraObject = host.CreateObject("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  engine::SceneObject* board = host.CreateObject("Board");
  // The board is centred on the origin and spans -2 to 2 by -1 to 1. The sign first covers -2 to
  // -1 by -1 to 0, away from the screen centre, which looks at (0, 0).
  board->AddComponent<RectTransform>()->sizeDelta = {4, 2};
  board->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  int clicks = 0;
  Button* sign = AddButton(board->GetComponent<Canvas>(), "Sign", {0, 0, 1, 1}, &clicks);
  Frames(2);
  Tap({540, 960});
  EXPECT_EQ(clicks, 0) << "the sign sits in the board's lower-left corner";
  // An offset of (1.5, 0.5) from the lower-left corner puts the sign at -0.5 to 0.5 on both axes,
  // around the origin.
  sign->GetComponent<RectTransform>()->anchoredPosition = {1.5f, 0.5f};
  Frames(2);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1) << "moved under the screen centre";
}

}  // namespace
}  // namespace ui_test
