#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/core/scene_singleton.h"
#include "game/player/input_system.h"
#include "game/player/swipe_data.h"

namespace game {

// Classifies the stroke between a press and a release on the touch surface
// into one of eight directions. Any movement counts: there is no minimum length.
class SwipeSystem : public SceneSingleton<SwipeSystem> {
 public:
  // The diagonals are deliberately not normalised: with length √2 they catch
  // every stroke more than about 25° away from a main axis.
  static const glm::vec2 Up, Down, Right, Left, UpRight, UpLeft, DownRight, DownLeft;

  glm::vec3 startTouchPosition{0};
  glm::vec3 endTouchPosition{0};
  engine::Event<SwipeData> OnSwipe;

  static SwipeDirection ClassifySwipe(glm::vec2 start, glm::vec2 end);

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  // The touch surface may be created after this object in the same scene, so
  // a miss on enable is retried on the first frame.
  void Listen();
  void StopListening();
  void HandleTouch();
  void HandleRelease();

  engine::Handle<InputSystem> listenedTo;
  std::vector<engine::ScopedConnection> inputConnections_;
};

}  // namespace game
