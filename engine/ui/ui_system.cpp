#include "engine/ui/ui_system.h"

#include "engine/core/host.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_draw_builder.h"

namespace engine::ui {

const UiFrame& UiSystem::Refresh() { return frame_.Complete(); }

UiHit UiSystem::Raycast(glm::vec2 screen) { return RaycastUi(Refresh(), screen); }

namespace {
bool IsPointerEvent(const InputEvent& e) {
  return e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerMove ||
         e.kind == InputEvent::Kind::PointerUp;
}
}  // namespace

void UiSystem::OnInput(Host& host) {
  // Placement runs every frame; matrices, groups and clips only when a
  // pointer event needs them.
  frame_.Place();
  bool routed = false;
  for (const InputEvent& e : host.GetInput().FrameEvents()) {
    if (!IsPointerEvent(e)) continue;
    router_.Route(e, frame_.Complete());  // handlers of earlier events may have changed the interface
    routed = true;
    // A press anywhere but on the focused field ends its edit.
    if (e.kind == InputEvent::Kind::PointerDown)
      if (InputField* field = focused_.Get(); field && router_.PressedHandler() != field) field->EndEdit();
  }
  if (routed) frame_.Place();  // what the handlers changed is placed before the frame goes on
  RouteTyping(host);
}

void UiSystem::OnObjectDestroyed(Host&, SceneObject& object) { frame_.OnObjectDestroyed(object); }

void UiSystem::OnHierarchyChanged(Host&, SceneObject& object, HierarchyChange change) {
  frame_.OnHierarchyChanged(object, change);
}

void UiSystem::RouteTyping(Host& host) {
  Input& input = host.GetInput();
  const std::string typed = input.TakeText();
  InputField* field = focused_.Get();
  if (!field) return;
  field->Type(typed);
  if (input.GetKeyDown(Key::Backspace)) field->Backspace();
  if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Escape)) field->EndEdit();
}

const UiDrawList& UiSystem::BuildDrawList() {
  ui::BuildDrawList(Refresh(), drawList_);
  return drawList_;
}

InputField* UiSystem::Focused() const { return focused_.Get(); }

void UiSystem::SetFocus(InputField* field) {
  InputField* previous = focused_.Get();
  focused_ = field;
  if (previous && previous != field) previous->EndEdit();
}

void UiSystem::ClearFocus(InputField* field) {
  if (focused_.Get() == field) focused_.Reset();
}

}  // namespace engine::ui

namespace engine {

ui::UiSystem& EnsureUi() {
  Host& host = Host::Current();
  if (ui::UiSystem* existing = host.GetSystem<ui::UiSystem>()) return *existing;
  return host.AddSystem<ui::UiSystem>();
}

ui::UiSystem* FindUi() {
  Host* host = Host::CurrentOrNull();
  return host ? host->GetSystem<ui::UiSystem>() : nullptr;
}

}  // namespace engine
