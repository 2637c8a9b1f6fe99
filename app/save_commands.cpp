#include "app/save_commands.h"

#include <cstdio>
#include <iostream>

#include "app/paths.h"
#include "engine/platform/file_settings_store.h"
#include "game/core/save_load_system.h"

namespace app {
namespace {
constexpr const char* kKey = game::SaveLoadSystem::DataKey;

bool HasSave(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return false;
  engine::FileSettingsStore store(dir);
  return store.HasKey(kKey);
}
}  // namespace

int SaveShow(const std::filesystem::path& dir) {
  if (!HasSave(dir)) {
    std::cout << game::SaveLoadSystem::WriteDocument(game::SaveLoadData()) << "\n";
    return 0;
  }
  engine::FileSettingsStore store(dir);
  std::cout << store.GetString(kKey) << "\n";
  return 0;
}

int SaveCheck(const std::filesystem::path& dir) {
  if (!HasSave(dir)) {
    std::cout << "save: none in " << dir.string() << "; a new game starts from the defaults\n";
    return 0;
  }
  engine::FileSettingsStore store(dir);
  const std::string text = store.GetString(kKey);
  game::SaveLoadData data;
  std::string error;
  if (!game::SaveLoadSystem::ParseDocument(text, data, &error)) {
    std::cerr << "save: " << store.PathOf(kKey, engine::SettingKind::String).string()
              << " cannot be read: " << error << "\n";
    return 1;
  }
  std::cout << "save: reads cleanly (" << text.size() << " bytes; level " << data.Game.Level.Value() << ", "
            << data.Game.Coins.Value() << " coins, player level " << data.ruleThemAllData.playerLevel.Value() << ", "
            << data.ruleThemAllData.resources.Value().size() << " dishes)\n";
  return 0;
}

int SaveReset(const std::filesystem::path& dir) {
  if (!HasSave(dir)) {
    std::cout << "save: none in " << dir.string() << "; nothing to reset\n";
    return 0;
  }
  engine::FileSettingsStore store(dir);
  const std::string text = store.GetString(kKey);
  const std::string aside = std::string("Data_reset_") + FileStamp();
  if (!store.SetString(aside, text)) {
    std::cerr << "save: cannot move the save aside in " << dir.string() << "; nothing was changed\n";
    return 1;
  }
  store.DeleteKey(kKey);
  std::cout << "save: moved aside to " << store.PathOf(aside, engine::SettingKind::String).string()
            << "; the next start begins a new game\n";
  return 0;
}

}  // namespace app
