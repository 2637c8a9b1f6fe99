/*
 * Registers CapsuleCollider as a component type; its behaviour lives in the header.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

}  // namespace engine
