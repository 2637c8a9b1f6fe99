#pragma once
#include "engine/core/event.h"

namespace game {

// Loads level scenes by number; the component on the levels controller's object.
class ILevelProvider {
 public:
  virtual ~ILevelProvider() = default;
  virtual engine::Event<int>& OnLevelLoaded() = 0;
  virtual int LevelsCount() const = 0;
  virtual void LoadLevel(int number) = 0;
};

}  // namespace game
