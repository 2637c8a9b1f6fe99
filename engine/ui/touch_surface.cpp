/*
 * Registers TouchSurface so it is known as a component type.
 */
#include "engine/ui/touch_surface.h"

#include "engine/scene/component_types.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(TouchSurface);

}  // namespace engine::ui
