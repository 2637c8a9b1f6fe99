#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/input.h"

namespace engine {

// Input events with the frame they take effect in (frame 1 is the first
// frame), so that a recorded session replays to the same state with the same
// seed. File form:
// {"events": [{"frame": 90, "kind": "down", "x": 270, "y": 480},
//             {"time": 2.0, "kind": "tap", "x": 270, "y": 480},
//             {"frame": 200, "kind": "key", "key": "E"}]}
// kinds: down, move, up, tap (down, then up a frame later), keydown, keyup,
// key (down, then up a frame later), wheel (with "delta"). "time" is seconds
// at 60 frames per second. Positions are screen pixels, origin bottom-left.
// An optional "steps" list holds each frame's time step in seconds (frame 1
// first), so that a session stepped by real time (the window) replays
// exactly; a file without it replays at the player's own step.
struct ScriptedInput {
  int64_t frame = 1;
  InputEvent event;
};

class InputFileReplay;

class InputScript {
 public:
  InputScript();
  ~InputScript();

  // Frames past this (about 580 years at 60 frames a second) are refused, so
  // that a tap's "frame + 1" cannot overflow.
  static constexpr int64_t kLastFrame = int64_t{1} << 40;

  // False with one line in `error` when the file cannot be read. The file is
  // checked whole first, one entry at a time; one whose entries come in frame
  // order (as every recording does) then replays straight from the file, so
  // memory stays flat however long it is; one out of order is held sorted.
  bool Load(const std::filesystem::path& file, std::string* error);
  bool Parse(const std::string& text, std::string* error);
  bool Save(const std::filesystem::path& file, std::string* error) const;

  // Keeps the events in frame order; an event whose position or wheel is not
  // a finite number is not kept (one log line), as no file could hold it.
  void Add(int64_t frame, const InputEvent& e);
  // The time step of the next frame (frame StepCount() + 1); one that is not a
  // finite number of seconds from 0 up is kept as 0.
  void AddStep(float seconds);
  size_t StepCount() const;
  // The recorded time step of `frame`, or `otherwise` past the recorded ones.
  float StepOf(int64_t frame, float otherwise);
  // Queues the events of `frame` into the input (call before stepping that
  // frame); events of frames passed over are not replayed late.
  void Feed(Input& input, int64_t frame);
  // The events held in memory: recorded, parsed from a text, or loaded from a
  // file out of frame order. A file that replays as it is read holds none.
  const std::vector<ScriptedInput>& Events() const { return events_; }
  bool Streams() const { return replay_ != nullptr; }
  int64_t LastFrame() const;

 private:
  void Sort();
  void Hold(std::vector<ScriptedInput> events, std::vector<float> steps);
  std::vector<ScriptedInput> events_;
  std::vector<float> steps_;
  std::unique_ptr<InputFileReplay> replay_;
  int64_t replayLastFrame_ = 0;
  size_t replayStepCount_ = 0;
  bool warnedUnfinite_ = false;
  size_t next_ = 0;
};

}  // namespace engine
