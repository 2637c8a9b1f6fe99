#pragma once
#include <string>

#include "game/save/save_load_data.h"

namespace game {

// Highest values the game works with. Above them a gain or a level-up would
// overflow a 32-bit count, so a save holding more is brought down to them.
inline constexpr int kMaxPlayerLevel = 10000;
inline constexpr int kMaxPlayerXp = 1000000000;
inline constexpr int kMaxLevelNumber = 1000000;
inline constexpr int kMaxQuestIndex = 1000000;
inline constexpr int kMaxMergedUnits = 1000000;
inline constexpr int kMaxCountBuy = 1000000000;

// Brings the values of a read document that the game cannot work with (the
// top of a 32-bit range, a tier or dish past the last, a negative count) into
// range. Returns what was changed, as "field value -> new value" items joined
// by ", "; empty when the document was already in range.
std::string ClampSaveDocument(SaveLoadData& data);

}  // namespace game
