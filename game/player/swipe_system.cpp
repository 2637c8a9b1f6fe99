/*
 * Turns a press and the release after it into one OnSwipe event. While enabled it stays connected
 * to the input system: the touch handler stores the start point, the release handler stores the
 * end point, classifies the straight line between them and raises the event. The path in between
 * plays no part.
 */
#include "game/player/swipe_system.h"

#include <glm/geometric.hpp>
#include <utility>

#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SwipeSystem);

const glm::vec2 SwipeSystem::Up{0, 1};
const glm::vec2 SwipeSystem::Down{0, -1};
const glm::vec2 SwipeSystem::Right{1, 0};
const glm::vec2 SwipeSystem::Left{-1, 0};
const glm::vec2 SwipeSystem::UpRight{1, 1};
const glm::vec2 SwipeSystem::UpLeft{-1, 1};
const glm::vec2 SwipeSystem::DownRight{1, -1};
const glm::vec2 SwipeSystem::DownLeft{-1, -1};

const char* SwipeDirectionName(SwipeDirection direction) {
  static const char* const names[] = {"None",    "Up",     "Down",      "Left",    "Right",
                                      "UpRight", "UpLeft", "DownRight", "DownLeft"};
  const int i = static_cast<int>(direction);
  // The names stand in enum order, so a new direction needs its name at the same index.
  return i >= 0 && i <= static_cast<int>(SwipeDirection::DownLeft) ? names[i] : "Unknown";
}

SwipeDirection SwipeSystem::ClassifySwipe(glm::vec2 start, glm::vec2 end) {
  // Main axes first, so a stroke near an axis is never taken by a diagonal.
  static const std::pair<const glm::vec2*, SwipeDirection> order[] = {
      {&Up, SwipeDirection::Up},
      {&Down, SwipeDirection::Down},
      {&Left, SwipeDirection::Left},
      {&Right, SwipeDirection::Right},
      {&UpRight, SwipeDirection::UpRight},
      {&UpLeft, SwipeDirection::UpLeft},
      {&DownLeft, SwipeDirection::DownLeft},
      {&DownRight, SwipeDirection::DownRight},
  };
  glm::vec2 d = end - start;
  const float length = glm::length(d);
  // A tap without movement would divide by zero; as a zero vector it gives 0 in every dot product
  // and ends as None.
  d = length > 0.00001f ? d / length : glm::vec2(0);
  // A main axis matches when the cosine of its angle to the stroke exceeds 0.906, about 25°. A
  // stroke of (3, 4) becomes (0.6, 0.8): Up gives 0.8 and Right 0.6, both too low, then UpRight
  // gives 1.4 and wins.
  for (const auto& [vector, direction] : order)
    if (glm::dot(*vector, d) > 0.906f) return direction;
  return SwipeDirection::None;
}

void SwipeSystem::OnEnable() { Listen(); }

void SwipeSystem::OnStart() {
  if (!listenedTo) Listen();
}

void SwipeSystem::OnDisable() { StopListening(); }

void SwipeSystem::Listen() {
  // Without this a second call would handle each touch twice.
  StopListening();
  InputSystem* input = InputSystem::Registration();
  if (!input) input = InputSystem::Instance();
  if (!input) return;
  listenedTo = input;
  inputConnections_.emplace_back(input->OnTouch.Add(this, &SwipeSystem::HandleTouch));
  inputConnections_.emplace_back(input->OnRelease.Add(this, &SwipeSystem::HandleRelease));
}

void SwipeSystem::StopListening() {
  inputConnections_.clear();  // each one ends its subscription
  listenedTo.Reset();
}

void SwipeSystem::HandleTouch() {
  if (InputSystem* input = listenedTo.Get()) startTouchPosition = input->GetPointerPosition();
}

void SwipeSystem::HandleRelease() {
  if (InputSystem* input = listenedTo.Get()) endTouchPosition = input->GetPointerPosition();
  const glm::vec2 start(startTouchPosition), end(endTouchPosition);
  const SwipeDirection direction = ClassifySwipe(start, end);
  // A tap is raised too, with None, so listeners have to check the direction.
  if (!OnSwipe.Empty()) OnSwipe.Raise(SwipeData{start, end, direction});
}

}  // namespace game
