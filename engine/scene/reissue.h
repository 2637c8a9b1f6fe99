#pragma once
#include "engine/core/scene_object.h"

namespace engine {

// Starts a new life for an object tree that lives on (a pooled copy going back
// to its pool): the object, its components and its whole subtree get new ids,
// so every handle taken of them so far, and every subscription they made as
// owners, reads as gone, as if they had been destroyed. The designer
// references the tree keeps to itself are pointed at the new ids.
void ReissueIds(SceneObject& root);

}  // namespace engine
