#pragma once
#include <cstdint>
#include <filesystem>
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
struct ScriptedInput {
  int64_t frame = 1;
  InputEvent event;
};

class InputScript {
 public:
  // False with one line in `error` when the file cannot be read.
  bool Load(const std::filesystem::path& file, std::string* error);
  bool Parse(const std::string& text, std::string* error);
  bool Save(const std::filesystem::path& file, std::string* error) const;

  void Add(int64_t frame, const InputEvent& e);
  // Queues the events of `frame` into the input (call before stepping that frame).
  void Feed(Input& input, int64_t frame);
  const std::vector<ScriptedInput>& Events() const { return events_; }
  int64_t LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  void Sort();
  std::vector<ScriptedInput> events_;
  size_t next_ = 0;
};

}  // namespace engine
