/*
 * Turns the abstract BaseResource into concrete dishes by having one macro supply the pure virtual
 * GetName for each class; state, merging and board handling stay in the base, and the macro is
 * undefined at the end so it can't leak into includers.
 */
#pragma once
#include "game/resources/base_resource.h"

namespace game {

// The concrete dish classes a template may use. They differ only in their name.
#define GAME_DISH_CLASS(Class, Name)                      \
  class Class : public BaseResource {                     \
   public:                                                \
    std::string GetName() const override { return Name; } \
  };

// The number in a class name sets nothing: merging goes by the base's tier and type fields, which
// Reflect exposes as data, so even FoodTier3 starts from the declared defaults First and Burger.
GAME_DISH_CLASS(FoodTier1, "Cats")
GAME_DISH_CLASS(FoodTier2, "Soils")
GAME_DISH_CLASS(FoodTier3, "Wheats")
GAME_DISH_CLASS(FoodTier4, "Breads")
GAME_DISH_CLASS(FoodTier5, "Cakes")
GAME_DISH_CLASS(FoodTier6, "Pies")
GAME_DISH_CLASS(MetalTier1, "Iron Ores")
GAME_DISH_CLASS(MetalTier2, "Iron Ingots")
GAME_DISH_CLASS(MetalTier3, "Iron Billets")
GAME_DISH_CLASS(MetalTier4, "Iron Maces")
GAME_DISH_CLASS(MetalTier5, "Simple Iron Swords")
GAME_DISH_CLASS(MetalTier6, "Fine Iron Sword")
GAME_DISH_CLASS(WoodTier1, "Logs")
GAME_DISH_CLASS(WoodTier2, "Planks")
GAME_DISH_CLASS(WoodTier3, "Beams")
GAME_DISH_CLASS(WoodTier4, "Frames")
GAME_DISH_CLASS(WoodTier5, "Boards")
GAME_DISH_CLASS(WoodTier6, "Beams")

#undef GAME_DISH_CLASS

}  // namespace game
