/*
 * Finds an object's interactable component, and answers null for a null object.
 */
#include "game/player/i_interactable.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace game {

IInteractable* FindInteractable(engine::SceneObject* object) {
  return object ? object->GetComponent<IInteractable>() : nullptr;
}

}  // namespace game
