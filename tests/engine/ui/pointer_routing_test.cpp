/*
 * Sends simulated touches through the interface and checks who receives them: a button, another
 * pointer handler or the touch surface, which gets what the interface leaves over. A press goes to
 * the topmost target under the finger, the receiver keeps the finger until the release, and a
 * click also needs the release over the same button. Counters and the surface log run on through a
 * test, so later expectations include earlier touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_surface.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Records the surface's share of the finger.
struct SurfaceLog {
  std::vector<std::string> events;
  // The subscriptions hold a pointer to this log, so it must stay in place while the surface can
  // raise events. Positions are dropped, as the tests only compare the order of events.
  void Attach(TouchSurface* s) {
    s->OnPointerDown.Subscribe([this](glm::vec2) { events.push_back("down"); });
    s->OnDrag.Subscribe([this](glm::vec2) { events.push_back("drag"); });
    s->OnPointerUp.Subscribe([this](glm::vec2) { events.push_back("up"); });
  }
};

class PointerRouting : public UiTest {
 protected:
  // A covers x 100 to 300 and B 200 to 400, so they share 200 to 300. The touch surface sits on an
  // object outside the canvas and has no rectangle there.
  PointerRouting() {
    canvas = MakeCanvas();
    a = AddButton(canvas, "A", {100, 100, 200, 100}, &clicksA);
    b = AddButton(canvas, "B", {200, 100, 200, 100}, &clicksB);  // overlaps A's right half, later: on top
    surfaceLog.Attach(host.CreateObject("Field")->AddComponent<TouchSurface>());
  }

  Canvas* canvas;
  Button* a;
  Button* b;
  int clicksA = 0, clicksB = 0;
  SurfaceLog surfaceLog;
  // Points inside A alone, both buttons, B alone and neither. They fit only the rectangles set in
  // the constructor.
  const glm::vec2 onlyA{150, 150}, overlap{250, 150}, onlyB{350, 150}, empty{700, 700};
};

TEST_F(PointerRouting, APressOnAButtonClicksItAndNeverReachesTheTouchSurface) {
  Tap(onlyA);
  EXPECT_EQ(clicksA, 1);
  EXPECT_TRUE(surfaceLog.events.empty());
  EXPECT_TRUE(ui().IsPointerOverUi(onlyA));

  // The press starts outside the interface, so the surface gets the whole gesture, including a
  // drag for a move of just 10 pixels.
  Press(empty);
  Move(empty + glm::vec2(10, 0));
  Release(empty + glm::vec2(10, 0));
  EXPECT_EQ(surfaceLog.events, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_FALSE(ui().IsPointerOverUi(empty));
  EXPECT_EQ(clicksA + clicksB, 1);
}

TEST_F(PointerRouting, TheTopmostTargetWins) {
  Tap(overlap);
  EXPECT_EQ(clicksB, 1) << "the later sibling is on top";
  EXPECT_EQ(clicksA, 0);

  // Index 0 is drawn first and so lies at the back; the same spot now belongs to A.
  b->GetTransform().SetSiblingIndex(0);
  Tap(overlap);
  EXPECT_EQ(clicksA, 1) << "moved behind A";

  // A canvas with a higher sorting order is on top, whatever the creation order.
  Canvas* top = MakeCanvas(5, "Top");
  // Created after the top canvas, so going by creation order would pick the wrong button.
  Canvas* low = MakeCanvas(-5, "Low");
  int clicksTop = 0, clicksLow = 0;
  AddButton(top, "TopButton", {100, 100, 50, 50}, &clicksTop);
  AddButton(low, "LowButton", {100, 100, 50, 50}, &clicksLow);
  Tap({120, 120});
  EXPECT_EQ(clicksTop, 1);
  // The 1 is A's click from before. Neither the low button nor A took this tap.
  EXPECT_EQ(clicksLow + clicksA, 1);
}

TEST_F(PointerRouting, ElementsThatTakeNoTouchesLetThemThrough) {
  struct Case {
    const char* label;
    void (*passThrough)(Button* b);
  } cases[] = {
      {"blocksRaycasts false", [](Button* b) { b->Object().AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"inactive object", [](Button* b) { b->Object().SetActive(false); }},
      {"disabled image", [](Button* b) { b->GetComponent<Image>()->SetEnabled(false); }},
      {"not a raycast target", [](Button* b) { b->GetComponent<Image>()->raycastTarget = false; }},
      {"disabled canvas",
       [](Button* b) {
         // The button leaves the shared canvas first, so that the disabled canvas added to it is
         // the one it belongs to.
         engine::SceneObject& o = b->Object();
         o.GetTransform().SetParent(nullptr, false);
         o.AddComponent<Canvas>()->SetEnabled(false);
       }},
  };
  for (const Case& c : cases) {
    int clicks = 0, below = 0;
    Button* top = AddButton(canvas, std::string("Top ") + c.label, {600, 1000, 100, 100}, &clicks);
    Button* under = AddButton(canvas, std::string("Under ") + c.label, {600, 1000, 100, 100}, &below);
    // The lower button is created last and would lie on top, so it is moved to the back.
    under->GetTransform().SetSiblingIndex(0);
    c.passThrough(top);
    Tap({650, 1050});
    EXPECT_EQ(clicks, 0) << c.label;
    // Besides missing the top button, the touch must also arrive at the one below it.
    EXPECT_EQ(below, 1) << c.label;
    // Both buttons count into variables of this loop pass, so they must be gone before the pass
    // ends.
    host.DestroyImmediate(&top->Object());
    host.DestroyImmediate(&under->Object());
  }
}

TEST_F(PointerRouting, AWholeScreenGroupThatBlocksNothingLeavesTouchesToTheSurface) {
  Image* veil = AddImage(canvas, "Veil", {0, 0, 1080, 1920});
  // Fully transparent, but hits depend on the rectangle and the raycast settings and not on alpha.
  // The veil takes the press although nothing on it reacts.
  veil->color.a = 0;
  CanvasGroup* group = veil->Object().AddComponent<CanvasGroup>();
  Tap(empty);
  EXPECT_TRUE(surfaceLog.events.empty()) << "an invisible image still blocks";
  group->blocksRaycasts = false;
  Tap(empty);
  // Only the second tap is in the log, and a tap has no drag between down and up.
  EXPECT_EQ(surfaceLog.events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerRouting, AClickNeedsTheReleaseOnTheSameButton) {
  Press(onlyA);
  Release(onlyB);
  EXPECT_EQ(clicksA + clicksB, 0) << "released over another button";

  Press(onlyA);
  Move(empty);
  // Leaving the button does not cancel the press; what counts is where the finger is at the
  // release.
  Move(onlyA);
  Release(onlyA);
  EXPECT_EQ(clicksA, 1) << "dragged off and back";

  Press(onlyA);
  Release(empty);
  EXPECT_EQ(clicksA, 1) << "released over empty space";
  EXPECT_TRUE(surfaceLog.events.empty()) << "the press belonged to the button to the end";

  Press(empty);
  // The hold works the other way round too: the surface got the press, so it also gets the release
  // over A.
  Release(onlyA);
  EXPECT_EQ(clicksA, 1) << "a press on empty space never clicks";
  EXPECT_EQ(surfaceLog.events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerRouting, ANonInteractableButtonTakesThePressButNeverClicks) {
  // The button stays a target and swallows the touch, so neither a click nor a surface event
  // follows.
  a->interactable = false;
  Tap(onlyA);
  EXPECT_EQ(clicksA, 0);
  EXPECT_TRUE(surfaceLog.events.empty());
  EXPECT_EQ(a->GetComponent<Image>()->Tint(), a->colors.disabledColor);

  a->interactable = true;
  // The group sits on the canvas object and acts on everything below it, although the button's own
  // flag is on again.
  canvas->Object().AddComponent<CanvasGroup>()->interactable = false;
  Tap(onlyA);
  EXPECT_EQ(clicksA, 0) << "a group above switches it off too";

  // Switched off between press and release: no click.
  canvas->GetComponent<CanvasGroup>()->interactable = true;
  Press(onlyA);
  // The press was accepted while the button was on, so the flag has to be checked again at the
  // release.
  a->interactable = false;
  Release(onlyA);
  EXPECT_EQ(clicksA, 0);
}

TEST_F(PointerRouting, PressedTintShowsWhileHeldOverTheButton) {
  Image* image = a->GetComponent<Image>();
  Press(onlyA);
  EXPECT_EQ(image->Tint(), a->colors.pressedColor);
  // The finger is still down here. The pressed tint goes as soon as it leaves the button, not at
  // the release.
  Move(empty);
  EXPECT_EQ(image->Tint(), a->colors.normalColor);
  Release(empty);
  EXPECT_EQ(image->color, glm::vec4(1)) << "the designer's colour is untouched";
}

TEST_F(PointerRouting, ALabelOnAButtonDoesNotStealItsTouches) {
  // The label covers the whole button and is drawn over it, so the tap has to get past it.
  RectTransform* label = AddRect(a, "Label", {0, 0, 200, 100});
  label->Object().AddComponent<Text>()->text = "Play";
  Tap(onlyA);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerRouting, HitsFollowRotationAndScale) {
  Button* c = AddButton(canvas, "C", {500, 500, 100, 100});
  int clicks = 0;
  c->onClick.Subscribe([&] { ++clicks; });
  RectTransform* rt = c->GetComponent<RectTransform>();
  // With a centred pivot, position (550, 550) keeps the square at 500 to 600 but makes it turn and
  // grow around its middle.
  rt->pivot = glm::vec2(0.5f);
  rt->anchoredPosition = {550, 550};
  // Turned by 45 degrees, the square is a diamond reaching about 70.7 from its centre. A point is
  // inside when its x and y distances add up to less: 45 + 45 is outside, 0 + 65 is inside.
  rt->GetTransform().SetLocalEulerAngles({0, 0, 45});
  Tap({595, 595});  // a corner of the unrotated square, outside the diamond
  EXPECT_EQ(clicks, 0);
  Tap({550, 615});  // above the square, inside the diamond's top point
  EXPECT_EQ(clicks, 1);

  rt->GetTransform().SetLocalEulerAngles({0, 0, 0});
  rt->GetTransform().SetLocalScale({2, 2, 1});
  // Doubled, the square spans 450 to 650, so x = 640 is inside; unscaled it would end at 600.
  Tap({640, 550});
  EXPECT_EQ(clicks, 2) << "inside only when scaled up";
}

// Any component can take routed events.
class Recorder : public engine::Component, public IPointerHandler {
 public:
  std::vector<std::string> events;
  // Keeps only the latest drag position.
  glm::vec2 lastDrag{0};
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
  void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
  void OnDrag(const PointerEvent& e) override {
    events.push_back("drag");
    lastDrag = e.position;
  }
  void OnPointerEnter(const PointerEvent&) override { events.push_back("enter"); }
  void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
};

TEST_F(PointerRouting, AHandlerOnAParentGetsEventsOfItsChildrensTargetsAndKeepsThePress) {
  // The panel has no image and so is no target itself. Touches reach its handler through the
  // picture, which covers 0 to 100 by 1000 to 1100.
  RectTransform* panel = AddRect(canvas, "Panel", {0, 1000, 400, 400});
  Recorder* recorder = panel->Object().AddComponent<Recorder>();
  AddImage(panel, "Picture", {0, 0, 100, 100});
  Press({50, 1050});
  Move({900, 300});  // far off: the press still belongs to the panel
  Release({900, 300});
  // Enter comes before down, and exit before the drag that left the picture. Drag and up still
  // arrive from far away, but no click, since the release was not over the target.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "exit", "drag", "up"}));
  // The position is passed on as it is and not limited to the panel.
  EXPECT_EQ(recorder->lastDrag, glm::vec2(900, 300));
  EXPECT_TRUE(surfaceLog.events.empty());
}

TEST_F(PointerRouting, WorldSpaceCanvasesAreHitThroughTheMainCamera) {
  engine::SceneObject* cameraObject = host.CreateObject("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->GetTransform().SetPosition({0, 0, -10});

  engine::SceneObject* board = host.CreateObject("Board");
  RectTransform* root = board->AddComponent<RectTransform>();
  root->sizeDelta = {4, 2};  // world units, centred on the origin
  board->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  int clicks = 0;
  Button* button = AddButton(board->GetComponent<Canvas>(), "Sign", {});
  // Makes the sign cover the whole board, so that any hit on the board is a hit on the button.
  button->GetComponent<RectTransform>()->Stretch();
  button->onClick.Subscribe([&] { ++clicks; });

  Tap({540, 960});
  EXPECT_EQ(clicks, 1) << "the screen centre looks at the board's centre";
  Tap({1000, 1800});
  EXPECT_EQ(clicks, 1);
  // Only the second tap, which misses the board, reaches the surface. The first belonged to the
  // button.
  EXPECT_EQ(surfaceLog.events, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace ui_test
