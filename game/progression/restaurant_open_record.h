#pragma once
#include "game/core/stage_tier.h"

namespace game {

// Whether the restaurant of `tier` has been bought, as its save record says.
bool IsRestaurantOpen(StageTier tier);

}  // namespace game
