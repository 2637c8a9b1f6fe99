/*
 * Plays back a file's events and time steps through two separate streams, so that either list
 * advances without moving the other. Feed reads entries until one lies past the asked frame, keeps
 * their events sorted and queues those due; StepOf reads forward to the asked step. Both start
 * from offsets found by an earlier check, and a list that no longer reads as expected ends with an
 * error.
 */
#include "engine/platform/input_file_replay.h"

#include <algorithm>

#include "engine/platform/input_script_format.h"
#include "engine/platform/log.h"

namespace engine {

InputFileReplay::InputFileReplay(std::filesystem::path file, const Layout& layout)
    : file_(std::move(file)), layout_(layout) {
  Open(events_, layout_.eventsAt, true);
  // Without steps this cursor has no reader; the range check in StepOf keeps it from being used.
  if (layout_.stepCount > 0) Open(steps_, layout_.stepsAt, false);
}

void InputFileReplay::Open(Cursor& cursor, std::size_t at, bool events) {
  cursor.in = std::ifstream(file_, std::ios::binary);
  cursor.in.seekg(static_cast<std::streamoff>(at));
  cursor.reader = std::make_unique<JsonReader>(cursor.in, at);
  cursor.index = 0;
  cursor.done = false;
  JsonReader& reader = *cursor.reader;
  reader.PushKey(events ? "events" : "steps");
  if (!(events ? input_format::EnterEvents(reader) : input_format::EnterSteps(reader))) Stop(cursor);
}

void InputFileReplay::Stop(Cursor& cursor) {
  cursor.done = true;
  const std::string why = cursor.reader->Ok() ? "it cannot be read" : cursor.reader->Error();
  Log::Error("INPUT: " + file_.string() + " changed while replayed (" + why + "); the replay ends there");
}

bool InputFileReplay::ReadEntry() {
  if (events_.done) return false;
  if (!input_format::NextEntry(*events_.reader, events_.index, entry_)) {
    // False with the reader still Ok is the plain end of the list, which is not logged.
    if (!events_.reader->Ok()) Stop(events_);
    events_.done = true;
    return false;
  }
  ++events_.index;
  lastEntryFrame_ = entry_.front().frame;
  // upper_bound places an event after those of equal frame: with 5 and 6 pending from a tap, a new
  // 5 gives 5, 5, 6.
  const auto later = [](int64_t f, const ScriptedInput& s) { return f < s.frame; };
  for (const ScriptedInput& s : entry_)
    pending_.insert(std::upper_bound(pending_.begin(), pending_.end(), s.frame, later), s);
  return true;
}

void InputFileReplay::Feed(Input& input, int64_t frame) {
  // Entries come in frame order and release a frame later at most, so once
  // one past `frame` is read, every event up to `frame` is pending.
  while (lastEntryFrame_ <= frame && ReadEntry()) {
  }
  auto fed = pending_.begin();
  for (; fed != pending_.end() && fed->frame <= frame; ++fed) {
    if (fed->frame == frame) input.Queue(fed->event);  // earlier frames were skipped: not replayed late
  }
  pending_.erase(pending_.begin(), fed);
}

bool InputFileReplay::ReadStep() {
  if (steps_.done) return false;
  if (!input_format::NextStep(*steps_.reader, steps_.index, lastStep_)) {
    Stop(steps_);  // the check counted more steps than are there now
    return false;
  }
  ++steps_.index;
  return true;
}

float InputFileReplay::StepOf(int64_t frame, float otherwise) {
  if (frame < 1 || static_cast<uint64_t>(frame) > layout_.stepCount) return otherwise;
  const auto index = static_cast<std::size_t>(frame - 1);
  // steps_.index counts the steps read, so after frame 5 it is 5: asking for frame 5 again returns
  // lastStep_ without reading, while frame 3 reopens the list and reads three steps.
  if (index + 1 < steps_.index) Open(steps_, layout_.stepsAt, false);  // asked back: read again from the start
  while (steps_.index <= index) {
    if (!ReadStep()) return otherwise;
  }
  return lastStep_;
}

}  // namespace engine
