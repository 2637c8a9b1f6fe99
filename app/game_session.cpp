/*
 * Sets up and tears down one run of the game. Open checks the listed scenes, picks a data
 * directory, opens the settings store on it, hands the store to a new host, installs the analytics
 * and haptics services, opens the input and loads scene 0. Close works in a fixed order: save
 * while the host lives, destroy the host, drop the analytics service, delete a throw-away
 * directory, finish the input. host_ doubles as the mark of a successful Open, because the failing
 * paths leave it empty.
 */
#include "app/game_session.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>

#include "app/paths.h"
#include "engine/platform/file_settings_store.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/save/save_load_system.h"
#include "game/services/analytics_helper.h"
#include "game/services/taptic.h"
#include "game/visuals/float_and_fade.h"

namespace app {
namespace {

// Walks the object tree depth first and stops at the first component whose type is not registered,
// so `error` names one file and one object even when several are broken.
bool CheckObjects(const std::vector<engine::ObjectDescription>& objects, const std::string& file, std::string& error) {
  for (const auto& o : objects) {
    for (const auto& c : o.components) {
      if (!engine::ComponentTypes::Find(c.type)) {
        error = file + " [" + o.name + "]: unknown component type '" + c.type + "'";
        return false;
      }
    }
    if (!CheckObjects(o.children, file, error)) return false;
  }
  return true;
}

}  // namespace

bool CheckContent(const std::filesystem::path& contentDir, std::string& error) {
  engine::Host probe;  // only for reading the build list
  engine::SceneManager& scenes = probe.Scenes();
  engine::LogCapture quiet;
  if (!scenes.LoadBuildList(contentDir / "build.json")) {
    error = "cannot read the content: " + scenes.LastError();
    return false;
  }
  // Open loads index 0 as the main scene, so a list with a single entry would leave no level to
  // play.
  if (scenes.BuildCount() < 2) {
    error = (contentDir / "build.json").string() + ": needs the main scene and at least one level scene";
    return false;
  }
  for (int i = 0; i < scenes.BuildCount(); ++i) {
    engine::SceneFile file;
    std::string e;
    const std::string path = scenes.BuildPath(i);
    if (!engine::ReadSceneFile(contentDir / path, file, &e)) {
      error = "broken scene file " + e;
      return false;
    }
    if (!CheckObjects(file.objects, (contentDir / path).string(), error)) {
      error = "broken scene file " + error;
      return false;
    }
  }
  return true;
}

// Close returns at once when there is no host, so a directory made by an Open that failed later is
// deleted by the second call.
GameSession::~GameSession() {
  Close();
  RemoveThrowAwayDir();
}

bool GameSession::MakeThrowAwayDir(std::string& error) {
  std::string pattern = (std::filesystem::temp_directory_path() / "mergerow-screenshot-XXXXXX").string();
  // mkdtemp replaces the six X's in place and creates the directory, so it needs a writable string
  // and afterwards `pattern` holds the real path.
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a throw-away data directory in " + std::filesystem::temp_directory_path().string() + ": " +
            std::strerror(errno);
    return false;
  }
  // Set only after mkdtemp succeeded, so the recursive delete in RemoveThrowAwayDir cannot reach a
  // directory this session did not make.
  throwAway_ = pattern;
  return true;
}

void GameSession::RemoveThrowAwayDir() {
  if (throwAway_.empty()) return;
  std::error_code ec;
  // The error-code form reports a failed delete without throwing, which matters because the
  // destructor comes through here.
  std::filesystem::remove_all(throwAway_, ec);
  throwAway_.clear();
}

bool GameSession::Open(const Options& options, const char* argv0, std::string& error) {
  contentDir_ = ContentDirFor(options.contentDir, argv0);
  if (!CheckContent(contentDir_, error)) return false;
  if (options.mode == Options::Mode::Screenshot && options.dataDir.empty()) {
    // A picture must not change the player's progress (an --input would play into it).
    if (!MakeThrowAwayDir(error)) return false;
    dataDir_ = throwAway_;
    engine::Log::Info("SAVE: the screenshot plays on a fresh, throw-away save (give --data-dir to use a saved game)");
  } else {
    dataDir_ = DataDirFor(options.dataDir);
  }
  std::unique_ptr<engine::FileSettingsStore> store;
  std::vector<engine::LogLine> opening;
  {
    // The store's own lines are replayed only when it opened: a folder that
    // cannot be used is told once, by the caller.
    engine::LogCapture capture;
    store = std::make_unique<engine::FileSettingsStore>(dataDir_);
    opening = capture.lines();
  }
  if (!store->Ok()) {
    error = "cannot use the data directory: " + store->Error();
    return false;
  }
  // The capture ended with the block above, so these lines now go to the log in their first order.
  for (const engine::LogLine& line : opening) engine::Log::Write(line.level, line.message, line.context);
  host_ = std::make_unique<engine::Host>(std::move(store), options.seed);
  // The screen the interface lays out for; a window tells its real size later.
  host_->GetInput().SetScreenSize(glm::vec2(options.width, options.height));
  engine::EnsureUi();
  engine::Tweens();
  engine::SceneManager& scenes = host_->Scenes();
  scenes.SetContentRoot(contentDir_);
  scenes.LoadBuildList(contentDir_ / "build.json");
  game::AnalyticsHelper::SetService(std::make_shared<game::FileAnalytics>(dataDir_ / "analytics.jsonl"));
  game::Taptic::SetService(std::make_shared<game::LogHaptics>());
  game::BakeGamePictures();
  if (!input_.Open(options, *host_, error)) {
    // With no host, the Close that the destructor calls returns before its save.
    host_.reset();
    return false;
  }
  if (!scenes.LoadScene(0)) {
    error = "cannot load the main scene: " + scenes.LastError();
    host_.reset();
    return false;
  }
  return true;
}

bool GameSession::Close() {
  if (closed_ || !host_) return true;
  // Set before the work, so the destructor's call after an explicit Close does nothing and a
  // failed recording is told once.
  closed_ = true;
  if (game::SaveLoadSystem::Registration()) game::SLS::Save();
  host_.reset();
  // The service was given a file in the data directory, so it is dropped before a throw-away
  // directory is deleted.
  game::AnalyticsHelper::SetService(nullptr);
  RemoveThrowAwayDir();
  std::string error;
  // Comes last, so a failed recording cannot cost the save or the clean-up.
  if (input_.Finish(error)) return true;
  std::cerr << "mergerow: " << error << "\n";
  return false;
}

}  // namespace app
