/*
 * Turns dish types and tiers into fixed names, with "Unknown" for values outside the enums.
 */
#include "game/resources/resource_type.h"

namespace game {

const char* ResourceTypeName(ResourceType type) {
  // Indexed by enum value, so the order must match ResourceType; the range check below keeps
  // casted numbers from reading past the table.
  static const char* const names[] = {"Burger", "FrenchFries", "Cola",  "SushiRolls", "Noodles",
                                      "Ramen",  "Pizza",       "Pasta", "Tiramisu"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < ResourceTypeCount ? names[i] : "Unknown";
}

const char* ResourceTierName(ResourceTier tier) {
  static const char* const names[] = {"First", "Second", "Third", "Fourth", "Fifth"};
  const int i = static_cast<int>(tier);
  return i >= 0 && i < ResourceTierCount ? names[i] : "Unknown";
}

}  // namespace game
