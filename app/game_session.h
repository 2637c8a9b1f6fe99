#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/session_input.h"
#include "engine/core/host.h"

namespace engine {
class FileSettingsStore;
}

namespace app {

// One run of the game: the data directory, the content, a host with the main
// scene loaded. Everything that can fail is checked before anything is written.
class GameSession {
 public:
  ~GameSession();
  // False with one line in `error` when the data directory, the content or a
  // scene file cannot be used.
  bool Open(const Options& options, const char* argv0, std::string& error);
  engine::Host& Host() { return *host_; }
  // The replayed and recorded input of this run; call BeforeFrame before each step.
  SessionInput& Input() { return input_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // Writes the save once more, and the recording if one was asked for; called
  // when the run ends. False (and one line on stderr) when the recording failed.
  bool Close();

 private:
  bool MakeThrowAwayDir(std::string& error);
  void RemoveThrowAwayDir();

  std::filesystem::path dataDir_, contentDir_;
  std::filesystem::path throwAway_;  // a screenshot's own data directory, removed when the run ends
  std::unique_ptr<engine::Host> host_;
  SessionInput input_;
  bool closed_ = false;
};

// Checks every scene of the build list before the game starts, so that a
// broken file stops the run with one line and nothing written.
bool CheckContent(const std::filesystem::path& contentDir, std::string& error);

}  // namespace app
