#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/host_system.h"
#include "engine/render/draw_list.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_raycast.h"

namespace engine::ui {

class InputField;

// The screen interface's part of the frame. At the input phase it arranges
// and places every canvas and routes the frame's pointer events (and typed
// text to the focused field); the renderer asks it for the draw list. What it
// learns of the tree is kept between frames and redone only where the tree
// changed.
class UiSystem : public HostSystem, public UiDrawSource {
 public:
  void OnInput(Host& host) override;
  void OnObjectDestroyed(Host& host, SceneObject& object) override;
  void OnHierarchyChanged(Host& host, SceneObject& object, HierarchyChange change) override;
  const UiDrawList& BuildDrawList() override;

  // Arranges layouts and places every rect now (the frame does it anyway).
  const UiFrame& Refresh();
  // The topmost interface element under a screen point, as of now.
  UiHit Raycast(glm::vec2 screen);
  bool IsPointerOverUi(glm::vec2 screen) { return static_cast<bool>(Raycast(screen)); }
  // The component holding the current press, if an interface element has it.
  Component* PressedHandler() const { return router_.PressedHandler(); }

  InputField* Focused() const;
  // Ends the edit of the field focused before.
  void SetFocus(InputField* field);
  void ClearFocus(InputField* field);

 private:
  void RouteTyping(Host& host);

  UiFrameCache frame_;
  UiDrawList drawList_;
  PointerRouter router_;
  Handle<InputField> focused_;
};

}  // namespace engine::ui

namespace engine {
// The current host's interface system, added on first use.
ui::UiSystem& EnsureUi();
// Null when the current host has none (or there is no host).
ui::UiSystem* FindUi();
}  // namespace engine
