/*
 * Feeds scripted events and time steps into a session and gathers live ones in memory, which reach
 * disk only in Finish.
 */
#include "app/session_input.h"

namespace app {

bool SessionInput::Open(const Options& options, engine::Host& host, std::string& error) {
  if (!options.inputFile.empty()) {
    if (!replay_.Load(options.inputFile, &error)) {
      error = "cannot replay the input: " + error;
      return false;
    }
    replaying_ = true;
  }
  recordFile_ = options.recordFile;
  if (!recordFile_.empty()) {
    // The observer holds `this` and `host` by reference, so neither may move or die while input
    // can still arrive.
    host.GetInput().SetObserver(
        [this, &host](const engine::InputEvent& e) { recording_.Add(host.GetClock().FrameCount(), e); });
  }
  return true;
}

void SessionInput::BeforeFrame(engine::Host& host) {
  // FrameCount() + 1 is the frame about to run: at count 0, frame 1 is fed.
  if (replaying_) replay_.Feed(host.GetInput(), host.GetClock().FrameCount() + 1);
}

float SessionInput::StepFor(engine::Host& host, float own) {
  const float step = replaying_ ? replay_.StepOf(host.GetClock().FrameCount() + 1, own) : own;
  if (!recordFile_.empty()) recording_.AddStep(step);
  return step;
}

bool SessionInput::Finish(std::string& error) {
  if (recordFile_.empty()) return true;
  return recording_.Save(recordFile_, &error);
}

}  // namespace app
