#pragma once
#include <string>
#include <vector>

#include "game/economy/tuning_tables.h"

namespace engine {
class SceneObject;
}

namespace game {

// Lays the tuning tables over the designer values of freshly built objects:
// dish prices and merge thresholds, crate fills, crate button prices and
// level-up counts, order steps. The tables win, so a designer retunes the
// game by editing a table alone. False, with the object and the missing
// entry in `problem`, when a table has no value for something built.
bool ApplyTuning(const DishTable& dishes, const CrateTable& crates, const std::vector<engine::SceneObject*>& built,
                 std::string& problem);

}  // namespace game
