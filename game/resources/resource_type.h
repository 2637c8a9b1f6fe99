/*
 * Defines the dish kinds and merge tiers, whose values double as indices into the name tables.
 */
#pragma once

namespace game {

// The dishes.
enum class ResourceType : int {
  Burger = 0,
  FrenchFries = 1,
  Cola = 2,
  SushiRolls = 3,
  Noodles = 4,
  Ramen = 5,
  Pizza = 6,
  Pasta = 7,
  Tiramisu = 8,
};

// Merge tiers, lowest first.
enum class ResourceTier : int { First = 0, Second = 1, Third = 2, Fourth = 3, Fifth = 4 };

// Both counts bound the name lookups, so they must change together with the enums and tables.
constexpr int ResourceTypeCount = 9;
constexpr int ResourceTierCount = 5;

const char* ResourceTypeName(ResourceType type);
const char* ResourceTierName(ResourceTier tier);

}  // namespace game
