#pragma once
#include <functional>

#include "game/core/improved_behaviour.h"

namespace game {

// A covering animation for level changes. Show covers the screen, Hide
// uncovers it; the callback runs once when the animation has finished and may
// be empty.
class ISceneFaderAnimation {
 public:
  virtual ~ISceneFaderAnimation() = default;
  virtual void Show(std::function<void()> callback) = 0;
  virtual void Hide(std::function<void()> callback) = 0;
  virtual void ShowImmediately() = 0;
  virtual void HideImmediately() = 0;
};

class BaseSceneFaderAnimation : public ImprovedBehaviour, public ISceneFaderAnimation {
 protected:
  static void Call(const std::function<void()>& callback) {
    if (callback) callback();
  }
};

}  // namespace game
