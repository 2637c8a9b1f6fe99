/*
 * Registers SphereCollider as a component type; its methods are inline in the header.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

}  // namespace engine
