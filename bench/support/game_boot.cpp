/*
 * Boots a complete game on its own temporary folder and clears it away again. The constructor
 * prepares storage, host, screen size, interface, content list, services and pictures before it
 * loads scene 0, so that scene starts with all of them in place. The destructor drops the host
 * first and the folder last.
 */
#include "bench/support/game_boot.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/platform/file_settings_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/save/save_load_system.h"
#include "game/services/analytics_helper.h"
#include "game/services/analytics_service.h"
#include "game/services/taptic.h"
#include "game/visuals/float_and_fade.h"

namespace bench {
namespace {

std::filesystem::path FreshDataDir() {
  static std::atomic<int> counter{0};
  // The process id separates concurrent runs and the counter separates boots within one: the
  // second game of process 4242 gets "mergerow-bench-4242-1".
  const std::string name = "mergerow-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  // Process ids get reused, so an earlier run may have left a folder of this name, old save
  // included.
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace

BootedGame::BootedGame(glm::vec2 screen, uint64_t seed, const std::string& storedDocument) : dataDir_(FreshDataDir()) {
  if (!storedDocument.empty())
    engine::FileSettingsStore(dataDir_).SetString(game::SaveLoadSystem::DataKey, storedDocument);
  host_ = std::make_unique<engine::Host>(std::make_unique<engine::FileSettingsStore>(dataDir_), seed);
  host_->GetInput().SetScreenSize(screen);
  engine::EnsureUi();
  engine::Tweens();
  engine::SceneManager& scenes = host_->Scenes();
  scenes.SetContentRoot(MERGEROW_CONTENT_DIR);
  scenes.LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json");
  game::AnalyticsHelper::SetService(std::make_shared<game::FileAnalytics>(dataDir_ / "analytics.jsonl"));
  game::Taptic::SetService(std::make_shared<game::LogHaptics>());
  game::BakeGamePictures();
  scenes.LoadScene(0);
}

BootedGame::~BootedGame() {
  host_.reset();
  game::AnalyticsHelper::SetService(nullptr);
  std::error_code ignored;
  // The error_code overload doesn't throw when the delete fails; an exception leaving a destructor
  // would end the program.
  std::filesystem::remove_all(dataDir_, ignored);
}

void BootedGame::StepPastLevelLoad() {
  for (int i = 0; i < 180; ++i) host_->Step(1.0f / 60);
}

}  // namespace bench
