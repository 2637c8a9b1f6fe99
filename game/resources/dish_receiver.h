#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Someone a dish can be handed to (a cook): the dish flies to the receiver's
// hand and gives it a copy of its visible model on arrival.
class IDishReceiver {
 public:
  virtual ~IDishReceiver() = default;
  // The point the dish flies to; null when the receiver has no hand.
  virtual engine::SceneObject* PosForItem() = 0;
  virtual void AddItem(engine::SceneObject& model) = 0;
};

}  // namespace game
