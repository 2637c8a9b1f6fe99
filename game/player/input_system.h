#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/ui/touch_surface.h"
#include "game/core/scene_singleton.h"

namespace game {

// The game's touch surface: turns the presses, drags and releases that no
// interface control took into three plain events. It listens to the engine
// touch surface on its own object (adding one when the scene gave none).
// Nothing is raised while there is no main camera, since every consumer
// casts rays through it.
class InputSystem : public SceneSingleton<InputSystem> {
 public:
  bool isMultitouchEnabled = true;
  engine::Handle<engine::Camera> mainCamera;
  glm::vec3 previousMousePosition{0};
  glm::vec3 currentMousePosition{0};
  glm::vec3 deltaMousePosition{0};

  engine::Event<> OnTouch;
  engine::Event<> OnRelease;
  // A drag step as a fraction of the screen size.
  engine::Event<glm::vec2> OnDragAction;

  // The primary pointer's movement since the previous call, as a fraction of
  // the screen size; zero once the pointer is up.
  glm::vec2 GetNormalizedDragInput();
  engine::Camera* MainCamera();
  // Where the surface press, drag or release being reported happened (screen
  // pixels); several may arrive in one frame, so the frame's pointer is not enough.
  glm::vec3 GetPointerPosition() const { return glm::vec3(lastSurfacePosition, 0); }
  bool IsMultitouchEnabled() const { return isMultitouchEnabled; }

  template <class V>
  void Reflect(V& v) {
    v("isMultitouchEnabled", isMultitouchEnabled);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AttachToSurface();
  void DetachFromSurface();
  void HandlePointerDown(glm::vec2 position);
  void HandleDrag(glm::vec2 position);
  void HandlePointerUp(glm::vec2 position);

  engine::Handle<engine::ui::TouchSurface> surface;
  std::vector<engine::ScopedConnection> surfaceConnections_;
  glm::vec2 lastSurfacePosition{0};
};

// Divides a pixel delta by the screen size in whole pixels; a degenerate
// screen gives zero rather than an infinite fraction.
glm::vec2 FractionOfScreen(glm::vec2 pixels, glm::vec2 screenSize);

}  // namespace game
