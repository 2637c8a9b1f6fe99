/*
 * Relays the touch surface's callbacks as game events while enabled, and separately measures
 * pointer drag by polling the host's input. The two paths keep separate positions, so polling does
 * not disturb the deltas sent with drag events.
 */
#include "game/player/input_system.h"

#include "engine/core/host.h"
#include "engine/core/scene_object.h"
#include "engine/platform/input.h"
#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InputSystem);

namespace {

engine::Input& HostInput() { return engine::Host::Current().GetInput(); }

// Drops the fraction, so a size of 0.5 becomes 0 and counts as a degenerate screen.
float WholePixels(float size) { return static_cast<float>(static_cast<int>(size)); }

}  // namespace

// Each axis is guarded separately: 108 pixels on a width of 1080 give 0.1 even if the height is 0.
glm::vec2 FractionOfScreen(glm::vec2 pixels, glm::vec2 screenSize) {
  const float width = WholePixels(screenSize.x);
  const float height = WholePixels(screenSize.y);
  return {width > 0 ? pixels.x / width : 0.0f, height > 0 ? pixels.y / height : 0.0f};
}

void InputSystem::OnCreate() {
  SceneSingleton<InputSystem>::OnCreate();
  mainCamera = engine::Camera::Main();
}

void InputSystem::OnEnable() { AttachToSurface(); }

void InputSystem::OnDisable() { DetachFromSurface(); }

engine::Camera* InputSystem::MainCamera() {
  if (!mainCamera) mainCamera = engine::Camera::Main();
  return mainCamera.Get();
}

void InputSystem::AttachToSurface() {
  // Dropping old subscriptions first keeps a repeated attach from delivering each touch twice.
  DetachFromSurface();
  engine::ui::TouchSurface* s = Object().GetComponent<engine::ui::TouchSurface>();
  if (!s) s = Object().AddComponent<engine::ui::TouchSurface>();
  surface = s;
  surfaceConnections_.emplace_back(s->OnPointerDown.Add(this, &InputSystem::HandlePointerDown));
  surfaceConnections_.emplace_back(s->OnDrag.Add(this, &InputSystem::HandleDrag));
  surfaceConnections_.emplace_back(s->OnPointerUp.Add(this, &InputSystem::HandlePointerUp));
}

void InputSystem::DetachFromSurface() {
  surfaceConnections_.clear();  // each one ends its subscription
  surface.Reset();
}

void InputSystem::HandlePointerDown(glm::vec2 position) {
  // Stored before the event, because listeners may ask GetPointerPosition, and stored without a
  // camera too, so the next drag delta starts from the right place.
  lastSurfacePosition = position;
  if (MainCamera()) OnTouch.Raise();
}

void InputSystem::HandleDrag(glm::vec2 position) {
  const glm::vec2 delta = position - lastSurfacePosition;
  lastSurfacePosition = position;
  if (MainCamera()) OnDragAction.Raise(FractionOfScreen(delta, HostInput().ScreenSize()));
}

void InputSystem::HandlePointerUp(glm::vec2 position) {
  lastSurfacePosition = position;
  if (MainCamera()) OnRelease.Raise();
}

glm::vec2 InputSystem::GetNormalizedDragInput() {
  const engine::Input& input = HostInput();
  const glm::vec3 pointer(input.PointerPosition(), 0);
  // A press just records the starting point, so the jump from an earlier touch is not measured as
  // movement.
  if (input.PointerDown()) {
    previousMousePosition = pointer;
  } else if (input.PointerHeld()) {
    currentMousePosition = pointer;
    deltaMousePosition = currentMousePosition - previousMousePosition;
    previousMousePosition = currentMousePosition;
  } else {
    // Also when the release frame itself was not polled: a stale delta must
    // not outlive the press.
    previousMousePosition = currentMousePosition = deltaMousePosition = glm::vec3(0);
  }
  return FractionOfScreen(glm::vec2(deltaMousePosition), input.ScreenSize());
}

}  // namespace game
