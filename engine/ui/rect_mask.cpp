/*
 * Registers RectMask as a component type, with no logic besides.
 */
#include "engine/ui/rect_mask.h"

#include "engine/scene/component_types.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RectMask);

}  // namespace engine::ui
