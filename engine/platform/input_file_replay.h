#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/json_reader.h"
#include "engine/platform/input.h"
#include "engine/platform/input_script.h"

namespace engine {

// A checked input file whose entries come in frame order, replayed straight
// from the disk: entries are read as the frames reach them and steps as they
// are asked for, so memory stays flat however long the file is.
class InputFileReplay {
 public:
  // Where the lists of the file stand, from the check that read it whole.
  struct Layout {
    std::size_t eventsAt = 0;
    std::size_t stepsAt = 0;
    std::size_t stepCount = 0;
  };

  InputFileReplay(std::filesystem::path file, const Layout& layout);
  // As InputScript::Feed: the events of `frame`, earlier ones passed over.
  void Feed(Input& input, int64_t frame);
  // The step of `frame` (1 and up), or `otherwise` past the file's steps.
  float StepOf(int64_t frame, float otherwise);

 private:
  // One list of the file read on from where it was left.
  struct Cursor {
    std::ifstream in;
    std::unique_ptr<JsonReader> reader;
    std::size_t index = 0;  // of the next entry
    bool done = false;
  };

  void Open(Cursor& cursor, std::size_t at, bool events);
  // The file changed under the replay: said once, and the list ends there.
  void Stop(Cursor& cursor);
  bool ReadEntry();
  bool ReadStep();

  std::filesystem::path file_;
  Layout layout_;
  Cursor events_, steps_;
  // Read but not yet fed: in frame order, equal frames in the file's order
  // (a tap's release waits here for its frame).
  std::vector<ScriptedInput> pending_;
  std::vector<ScriptedInput> entry_;
  int64_t lastEntryFrame_ = 0;
  float lastStep_ = 0;
};

}  // namespace engine
