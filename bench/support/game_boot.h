#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/host.h"

namespace bench {

// The game as `mergerow` starts it: the save store on a real folder (a fresh
// temporary one, removed afterwards), the interface and tween systems, the
// analytics and haptics back-ends, the baked pictures and the main scene
// loaded. Frames are stepped by the benchmark. A stored save document, when
// given, is written into the folder first, as a returning player's would be.
class BootedGame {
 public:
  explicit BootedGame(glm::vec2 screen = {540, 960}, uint64_t seed = 0, const std::string& storedDocument = "");
  ~BootedGame();
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;

  engine::Host& Host() { return *host_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // Steps frames of 1/60 s until the level scene is in and the fader is gone.
  void StepPastLevelLoad();

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Host> host_;
};

}  // namespace bench
