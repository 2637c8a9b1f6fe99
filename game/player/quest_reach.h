#pragma once
#include "game/core/stage_tier.h"

namespace game {

// The furthest stage the main quest line has opened: drags of the view may
// not look past it.
StageTier QuestLineStage();

}  // namespace game
