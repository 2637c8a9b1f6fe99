#pragma once
#include <string>

#include "engine/core/host.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "host_fixture.h"

namespace ui_test {

using namespace engine::ui;

// A host with the interface system on a 1080×1920 screen, where a screen
// canvas has one unit per pixel, plus helpers that build elements and feed
// the finger through the host input, one frame per event.
class UiTest : public HostTest {
 protected:
  UiTest() {
    host.GetInput().SetScreenSize({1080, 1920});
    engine::EnsureUi();
  }

  UiSystem& ui() { return engine::EnsureUi(); }

  Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    engine::SceneObject* o = host.CreateObject(name);
    o->AddComponent<RectTransform>();
    Canvas* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  // An element at `r` (lower-left corner and size, in the parent's units
  // measured from the parent's lower-left corner).
  RectTransform* AddRect(engine::Component* parent, const std::string& name, Rect r) {
    engine::SceneObject* o = host.CreateObject(name);
    o->GetTransform().SetParent(&parent->GetTransform(), false);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
    rt->anchoredPosition = r.Min();
    rt->sizeDelta = r.Size();
    return rt;
  }

  Image* AddImage(engine::Component* parent, const std::string& name, Rect r) {
    return AddRect(parent, name, r)->Object().AddComponent<Image>();
  }

  Button* AddButton(engine::Component* parent, const std::string& name, Rect r, int* clicks = nullptr) {
    Image* image = AddImage(parent, name, r);
    Button* button = image->Object().AddComponent<Button>();
    if (clicks) button->onClick.Subscribe([clicks] { ++*clicks; });
    return button;
  }

  void Tap(glm::vec2 p) {
    Press(p);
    Release(p);
  }
  void Key(engine::Key key) {
    engine::InputEvent down;
    down.kind = engine::InputEvent::Kind::KeyDown;
    down.key = key;
    engine::InputEvent up = down;
    up.kind = engine::InputEvent::Kind::KeyUp;
    host.GetInput().Queue(down);
    Frames(1);
    host.GetInput().Queue(up);
    Frames(1);
  }
};

}  // namespace ui_test
