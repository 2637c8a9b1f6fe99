#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/improved_behaviour.h"
#include "game/player/i_interactable.h"
#include "game/player/player_position.h"

namespace game {

// Turns the finger on the play area into actions on the world: the first
// interactable object under a press is told to act every frame until release,
// a pointer target follows the finger on the ground of the stage in view, and
// vertical strokes that start above the bottom of the screen become movement
// input for the view.
class PlayerControls : public ImprovedBehaviour {
 public:
  int InteractableObjectslayer = 0;
  int groundLayer = 0;
  engine::Handle<engine::SceneObject> target;
  float cursorOffset = 0;
  engine::Handle<PlayerPosition> playerPosition;
  engine::Handle<engine::Camera> mainCam;
  bool isInteracting = false;
  bool isTapping = false;
  bool isAsigned = false;
  bool isPlaying = false;
  bool initialTouch = false;
  bool isMovementZoneFoScreen = false;
  bool isReceiveMovementInput = false;
  float fingerOffset = 1;
  glm::vec3 mousePositionLastframe{0};
  glm::vec3 mousePosition{0};
  // The component implementing IInteractable, held by handle so a destroyed
  // dish reads as gone rather than dangling.
  engine::Handle<engine::Component> selectedInteracteble;

  engine::Event<> OnRecieveMovementInput;
  engine::Event<> OnStopRecieveingMovementInput;

  bool GetISInteracting() const { return isInteracting; }
  bool GetIsReceiveMovementInput() const { return isReceiveMovementInput; }
  IInteractable* SelectedInteractable() const;

  template <class V>
  void Reflect(V& v) {
    v("InteractableObjectslayer", InteractableObjectslayer);
    v("groundLayer", groundLayer);
    v("target", target);
    v("cursorOffset", cursorOffset);
    v("playerPosition", playerPosition);
    v("fingerOffset", fingerOffset);
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Camera* Camera();
  void HandleTouch() {
    isTapping = true;
    pressReachedSurface = true;
  }
  void EndTap();
  void SearchObject(engine::Camera& camera, glm::vec2 pointer);
  void PlaceTarget(engine::Camera& camera, glm::vec2 pointer);
  void ReadMovement(glm::vec2 pointer);
  void MovementStep(glm::vec2 pointer);
  // Onto the grid of the stage in view, unless the point is over a sell box.
  void ClampToStageGrid(glm::vec3& point);

  engine::Handle<engine::Component> listenedTo;
  // End with the controls, whichever of the two goes first.
  std::vector<engine::ScopedConnection> inputConnections_;
  // Presses taken by a button are not world input, movement included.
  bool pressReachedSurface = false;
  bool warnedNoGrid = false;
};

// Presses below this share of the screen height are not movement input.
inline bool IsInMovementZone(double pressY, double screenHeight) { return screenHeight / 4.5 <= pressY; }

}  // namespace game
