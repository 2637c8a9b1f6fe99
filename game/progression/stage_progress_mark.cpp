/*
 * Registers the stage mark component, whose methods are defined inline.
 */
#include "game/progression/stage_progress_mark.h"

#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StageProgressMark);

}  // namespace game
