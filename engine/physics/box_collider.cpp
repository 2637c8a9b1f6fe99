/*
 * Registers the box collider as one of the engine's component types.
 */
#include "engine/physics/box_collider.h"

#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

}  // namespace engine
