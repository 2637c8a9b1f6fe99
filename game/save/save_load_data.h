/*
 * Describes the save document as nested structs, each handing its fields with their key names to a
 * visitor through Reflect. The member initialisers double as the state of a new game, because the
 * loader keeps a default-constructed document when no save text is stored.
 */
#pragma once
#include "game/core/stored_value.h"
#include "game/crates/platform_data_save.h"
#include "game/restaurants/save_restaraunt_data.h"
#include "game/save/rule_them_all_data.h"

namespace game {

struct GameData {
  StoredValue<int> Level{1};
  StoredValue<int> Coins{150};

  template <class V>
  void Reflect(V& v) {
    v("Level", Level);
    v("Coins", Coins);
  }
};

struct SettingsData {
  StoredValue<bool> SoundEnabled{true};
  StoredValue<bool> VibrationEnabled{true};

  template <class V>
  void Reflect(V& v) {
    v("SoundEnabled", SoundEnabled);
    v("VibrationEnabled", VibrationEnabled);
  }
};

// The save document: all progress, written whole as one JSON text.
struct SaveLoadData {
  GameData Game;
  SettingsData Settings;
  RuleThemAllData ruleThemAllData;
  PlatformDataSave PlatformButtonData;
  // The type is qualified because the member has the same name and would otherwise change what
  // that name means inside the struct.
  game::SaveRestarauntData SaveRestarauntData;

  template <class V>
  void Reflect(V& v) {
    v("Game", Game);
    v("Settings", Settings);
    v("ruleThemAllData", ruleThemAllData);
    v("PlatformButtonData", PlatformButtonData);
    v("SaveRestarauntData", SaveRestarauntData);
  }
};

}  // namespace game
