#pragma once

namespace game {

// The restaurant worlds along the street. The first three have a stage, a merge
// grid and a dish list; the crab restaurant has none.
enum class StageTier : int { FastFoodRestaurant = 0, AsianRestaurant = 1, ItalianRestaurant = 2, CrabRestaraunt = 3 };

const char* StageTierName(StageTier tier);

}  // namespace game
