#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "game/progression/quest_goal.h"

namespace game {

// One quest of a quest list: its goal and whether the last dish offered to it
// completed it.
struct Quest {
  QuestGoal goal;
  int32_t id = 0;
  bool isCompleted = false;

  Quest() = default;
  explicit Quest(const QuestGoal& goal) : goal(goal) {}

  template <class V>
  void Reflect(V& v) {
    v("goal", goal);
    v("id", id);
    v("isCompleted", isCompleted);
  }

  // Offers `dish` to the goal and keeps the answer in `isCompleted`.
  bool TryCompleteQuest(const BaseResource& dish, glm::vec3 craftPos, bool& isRightResource,
                        const std::function<void()>& onCounted);
  void Reset() { isCompleted = false; }
  const QuestGoal& GetGoal() const { return goal; }
  int GetCollectedresource() const { return goal.currentQuantityOfResources; }
  int GetResourceGoal() const { return goal.quantityOfResourcesNeded; }
  BaseResource* GetNededResoutce() const { return goal.GetNededResource(); }
  bool GetIsCompleted() const { return isCompleted; }
  int GetId() const { return id; }
  void SetId(int value) { id = value; }
};

}  // namespace game
