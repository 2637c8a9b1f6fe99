#pragma once
#include "engine/ui/ui_frame.h"

namespace engine::ui {

// The three steps of one canvas's part of the frame, each over the pass's
// nodes in drawing order (parents first).

// Lists the shown objects of the canvas with their interface parts.
void BuildPassTree(UiCanvasPass& pass);
// Arranges layout groups and size fitters and writes every rect into its
// transform, exactly as a walk down the tree would.
void PlacePass(UiCanvasPass& pass);
// World matrices, combined groups, clips and the camera, from the placement.
void CompletePass(UiCanvasPass& pass);

}  // namespace engine::ui
