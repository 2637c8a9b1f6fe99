#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// What the finger can act on: dishes, crates, platform buttons, the merge machine.
class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual bool CanBeInteracted() const = 0;
  // The objects switch this themselves, for example during a cooldown.
  virtual void SetCanBeInteracted(bool value) = 0;
  // Called every frame while the finger holds the object and it accepts interaction.
  virtual void Interact() = 0;
  virtual void StopInteraction() = 0;
};

// The first component of the object that is interactable, or null.
IInteractable* FindInteractable(engine::SceneObject* object);

}  // namespace game
