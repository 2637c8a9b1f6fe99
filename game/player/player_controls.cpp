/*
 * Works through each touch in three stages. The input system's touch event opens it, the frame
 * update then acts on the object under the pointer, moves the target and reads movement, and the
 * release event closes it. Once an object has been acted on, isInteracting holds back movement
 * until release, so dragging a dish does not also scroll the view.
 */
#include "game/player/player_controls.h"

#include <glm/geometric.hpp>

#include "engine/core/host.h"
#include "engine/platform/input.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "game/player/input_system.h"
#include "game/player/world_picking.h"
#include "game/resources/box_drop.h"
#include "game/save/save_load_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerControls);

namespace {

// A sphere instead of a thin ray lets a press slightly beside an object still hit it.
constexpr float kSearchRadius = 0.3f;

engine::Host& CurrentHost() { return engine::Host::Current(); }

// The length test avoids dividing by zero, for instance when the finger rests and the delta is
// zero.
glm::vec3 NormalizedOrZero(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : glm::vec3(0);
}

}  // namespace

void PlayerControls::OnStart() {
  mainCam = engine::Camera::Main();
  if (InputSystem* input = InputSystem::Instance()) {
    listenedTo = input;
    inputConnections_.emplace_back(input->OnTouch.Add(this, &PlayerControls::HandleTouch));
    inputConnections_.emplace_back(input->OnRelease.Add(this, &PlayerControls::EndTap));
  }
}

engine::Camera* PlayerControls::Camera() {
  if (!mainCam) mainCam = engine::Camera::Main();
  return mainCam.Get();
}

// The interface is not a Component, hence the dynamic cast; it gives null both when nothing is
// selected and when the selected component is gone.
IInteractable* PlayerControls::SelectedInteractable() const {
  return dynamic_cast<IInteractable*>(selectedInteracteble.Get());
}

// The engine has one pointer (the first touch is the primary pointer), so the
// search runs once per frame.
void PlayerControls::OnUpdate() {
  const engine::Input& input = CurrentHost().GetInput();
  const glm::vec2 pointer = input.PointerPosition();
  engine::Camera* camera = Camera();
  if (camera && input.PointerHeld()) {
    if (isTapping) SearchObject(*camera, pointer);
    PlaceTarget(*camera, pointer);
  }
  ReadMovement(pointer);
}

void PlayerControls::SearchObject(engine::Camera& camera, glm::vec2 pointer) {
  engine::SceneObject* hit =
      SphereCastObject(camera.ScreenPointToRay(pointer), kSearchRadius, InteractableObjectslayer);
  // A miss ends the search until the next touch event, but the selection stays so that EndTap can
  // still stop it.
  if (!hit) {
    isTapping = false;
    return;
  }
  // The choice is made once per touch, whatever later casts hit.
  if (!isAsigned) {
    // A null result counts as the choice too: if the first object hit is not interactable, sliding
    // onto another one does not select it.
    selectedInteracteble = dynamic_cast<engine::Component*>(FindInteractable(hit));
    isAsigned = true;
  }
  IInteractable* selected = SelectedInteractable();
  if (selected && selected->CanBeInteracted()) {
    // All that one touch changes (a merge's dish and XP, a sale's coins) is one write.
    const SaveBatch action;
    selected->Interact();
    isInteracting = true;
  }
}

void PlayerControls::PlaceTarget(engine::Camera& camera, glm::vec2 pointer) {
  engine::SceneObject* targetObject = target.Get();
  if (!targetObject) return;
  glm::vec3 p;
  // When the ray misses the ground the target stays where it was.
  if (!RaycastPoint(camera.ScreenPointToRay(pointer), groundLayer, p)) return;
  // The target sits one unit from the ground point towards the camera. The finger offset is added
  // after clamping, so it can carry the target past the grid's edge.
  const glm::vec3 towardsCamera = NormalizedOrZero(camera.GetTransform().Position() - p);
  glm::vec3 placed = p + towardsCamera;
  ClampToStageGrid(placed);
  placed.z += fingerOffset;
  targetObject->GetTransform().SetPosition(placed);
}

void PlayerControls::ClampToStageGrid(glm::vec3& point) {
  PlayerPosition* position = PlayerPosition::Registration();
  StageGrid* grid = position ? position->GetStageGrid() : nullptr;
  if (!grid) {
    // Placing the target can repeat this each frame, so the warning is given once.
    if (!warnedNoGrid)
      engine::Log::Warning("PLAYER: no merge grid for the stage in view; target not clamped", Object().Name());
    warnedNoGrid = true;
    return;
  }
  // Over the sell box the target may leave the grid: a dish from any cell,
  // however far the box stands from it, can be brought over the box.
  if (BoxDrop::Under(point)) return;
  point.x = grid->GetGrid().ClampXPoint(point.x);
  point.z = grid->GetGrid().ClampZPoint(point.z);
}

void PlayerControls::ReadMovement(glm::vec2 pointer) {
  const engine::Input& input = CurrentHost().GetInput();
  if (input.PointerHeld() && !isInteracting && pressReachedSurface) {
    if (!initialTouch) {
      mousePositionLastframe = glm::vec3(pointer, 0);
      initialTouch = true;
      OnRecieveMovementInput.Raise();
      // Decided once per press, from where it began: on a screen 1800 high the limit is 400, and a
      // stroke starting at 400 keeps counting even if it slides lower.
      isMovementZoneFoScreen = IsInMovementZone(pointer.y, input.ScreenSize().y);
    }
    if (isMovementZoneFoScreen) MovementStep(pointer);
  }
  if (input.PointerUp()) {
    // The stop event needs at least one movement step, so a press that began below the limit
    // raises the start event but no stop event.
    if (isReceiveMovementInput) OnStopRecieveingMovementInput.Raise();
    initialTouch = false;
    isReceiveMovementInput = false;
    pressReachedSurface = false;
  }
}

// Only the direction of the finger counts, not its speed.
void PlayerControls::MovementStep(glm::vec2 pointer) {
  isReceiveMovementInput = true;
  mousePosition = glm::vec3(pointer, 0);
  const glm::vec3 d = mousePosition - mousePositionLastframe;
  // A straight vertical stroke gives 1 or -1, a diagonal one about 0.71 and a resting finger 0.
  const float dy = NormalizedOrZero(d).y;
  PlayerPosition* position = playerPosition.Get();
  if (!position) position = PlayerPosition::Registration();
  if (position) position->SetMoveDirection({0, 0, dy / 3 * CurrentHost().GetClock().DeltaTime()});
  mousePositionLastframe = mousePosition;
}

// The selected object is told to stop even if it never accepted interaction during this touch. The
// selection is cleared after that call, since the call goes through it.
void PlayerControls::EndTap() {
  isTapping = false;
  if (IInteractable* selected = SelectedInteractable()) {
    const SaveBatch action;
    selected->StopInteraction();
  }
  selectedInteracteble.Reset();
  isAsigned = false;
  isInteracting = false;
}

}  // namespace game
