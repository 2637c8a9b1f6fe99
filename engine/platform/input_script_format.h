#pragma once
#include <cstddef>
#include <vector>

#include "engine/data/json_reader.h"
#include "engine/platform/input_script.h"

namespace engine::input_format {

// What reading an input file hands on, in file order. Each "events" or
// "steps" list starts afresh: a later one in the file replaces an earlier.
class ScriptReading {
 public:
  virtual ~ScriptReading() = default;
  // `offset` is where the list's '[' stands in the file.
  virtual void BeginEvents(std::size_t offset) = 0;
  // The events of one entry (a tap or key is two), in the order they happen.
  virtual void TakeEntry(const std::vector<ScriptedInput>& events) = 0;
  virtual void BeginSteps(std::size_t offset) = 0;
  virtual void TakeStep(float seconds) = 0;
};

// Reads the whole document, one entry at a time; false with the reader's
// error at the first thing wrong.
bool ReadDocument(JsonReader& reader, ScriptReading& into);

// For a reader standing at a list's '[' (with the key path pushed as the whole
// document's read has it): enters the list, so entries read and fail as there.
// `at`, if given, gets where the '[' stands.
bool EnterEvents(JsonReader& reader, std::size_t* at = nullptr);
bool EnterSteps(JsonReader& reader, std::size_t* at = nullptr);
// The next entry of a list entered above, replacing `out`; false at the end of
// the list or on an error (then reader.Ok() is false).
bool NextEntry(JsonReader& reader, std::size_t index, std::vector<ScriptedInput>& out);
bool NextStep(JsonReader& reader, std::size_t index, float& seconds);

}  // namespace engine::input_format
