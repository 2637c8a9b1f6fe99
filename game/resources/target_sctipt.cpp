/*
 * Registers the component; the class adds no logic of its own.
 */
#include "game/resources/target_sctipt.h"

#include "engine/scene/component_types.h"

namespace game {
ENGINE_REGISTER_COMPONENT(TargetSctipt);
}
