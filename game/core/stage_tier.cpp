/*
 * Turns a tier into text spelled exactly like its enumerator; a value outside the enum gives
 * "Unknown" instead of null.
 */
#include "game/core/stage_tier.h"

namespace game {

const char* StageTierName(StageTier tier) {
  switch (tier) {
    case StageTier::FastFoodRestaurant: return "FastFoodRestaurant";
    case StageTier::AsianRestaurant: return "AsianRestaurant";
    case StageTier::ItalianRestaurant: return "ItalianRestaurant";
    case StageTier::CrabRestaraunt: return "CrabRestaraunt";
  }
  return "Unknown";
}

}  // namespace game
