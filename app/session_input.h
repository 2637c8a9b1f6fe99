#pragma once
#include <string>

#include "app/options.h"
#include "engine/core/host.h"
#include "engine/platform/input_script.h"

namespace app {

// Replays an input file (--input) and records what the player did (--record),
// frame by frame, so that a session replays to the same state with the same seed.
class SessionInput {
 public:
  // False with one line in `error` when the input file cannot be read.
  bool Open(const Options& options, engine::Host& host, std::string& error);
  // Call before each frame is stepped.
  void BeforeFrame(engine::Host& host);
  // The time step of the frame about to run: the replayed one where the input
  // file has it, else `own` (the fixed step, or the window's real time); it is
  // recorded, so a recording replays with the steps it was played with.
  float StepFor(engine::Host& host, float own);
  // Writes the recording, if one was asked for; false with a line in `error`.
  bool Finish(std::string& error);
  int64_t LastScriptedFrame() const { return replay_.LastFrame(); }

 private:
  engine::InputScript replay_, recording_;
  std::string recordFile_;
  bool replaying_ = false;
};

}  // namespace app
