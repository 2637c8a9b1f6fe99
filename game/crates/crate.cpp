/*
 * Registers the concrete crate class with the engine's component types.
 */
#include "game/crates/crate.h"

#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Crate);

}  // namespace game
