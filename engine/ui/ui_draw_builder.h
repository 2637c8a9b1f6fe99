#pragma once
#include "engine/render/draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine::ui {

// Turns a frame into screen triangles: every enabled graphic of the shown
// canvases in drawing order, coloured with its alpha multiplied down the
// canvas groups. Consecutive meshes with the same image and clip share a
// batch. `out`'s batches are reused to keep their memory.
void BuildDrawList(const UiFrame& frame, UiDrawList& out);

}  // namespace engine::ui
