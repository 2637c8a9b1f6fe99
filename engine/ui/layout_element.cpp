/*
 * Registers LayoutElement as a component; its methods are inline in the header.
 */
#include "engine/ui/layout_element.h"

#include "engine/scene/component_types.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(LayoutElement);

}  // namespace engine::ui
