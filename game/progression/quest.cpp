/*
 * Passes a dish to the quest's goal and overwrites isCompleted with the answer on every offer.
 */
#include "game/progression/quest.h"

namespace game {

bool Quest::TryCompleteQuest(const BaseResource& dish, glm::vec3 craftPos, bool& isRightResource,
                             const std::function<void()>& onCounted) {
  isCompleted = goal.TryCompleteGoal(dish, craftPos, isRightResource, onCounted);
  return isCompleted;
}

}  // namespace game
