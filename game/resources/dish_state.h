#pragma once

namespace game {

// Where a dish is in its life. Each state fixes the dish's physics, whether
// the player controls may pick it, its trail, its public flags and whether it
// keeps a cell of its board (see BaseResource::EnterState).
enum class DishState {
  Pooled,        // waiting in its pool
  Arriving,      // just out of the pool, not yet sent anywhere
  Jumping,       // in the air from a crate or producer; keeps the cell it was sent to
  Lying,         // on its board with physics, registered; keeps a cell (when one was free)
  Held,          // under the finger, pulling equal dishes
  Pulled,        // flying into the held dish that chose it
  FlyingToCook,  // on its way to a cook's hand
  Removed,       // out of the game, on its way back to the pool
};

}  // namespace game
