/*
 * Records, loads, saves and replays input events and time steps by frame. A script works in one of
 * two ways: from sorted lists in memory, or through a replay object that reads the file as frames
 * are asked for. Load picks between them with a first pass that keeps just offsets, counts and
 * whether entries are in order; Parse uses the lists. StepOf, Feed, StepCount and LastFrame ask
 * the replay object first when there is one.
 */
#include "engine/platform/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"
#include "engine/platform/input_file_replay.h"
#include "engine/platform/input_script_format.h"
#include "engine/platform/log.h"

namespace engine {
namespace {
using Kind = InputEvent::Kind;

const char* KindName(Kind k) {
  switch (k) {
    case Kind::PointerDown: return "down";
    case Kind::PointerMove: return "move";
    case Kind::PointerUp: return "up";
    case Kind::KeyDown: return "keydown";
    case Kind::KeyUp: return "keyup";
    case Kind::Wheel: return "wheel";
  }
  return "move";
}

// Looks at position and wheel whatever the kind, so a key event with an infinite position fails
// too.
bool IsFinite(const InputEvent& e) {
  return std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.wheel);
}

// Keeps everything read, for texts and for files out of frame order.
class HeldReading : public input_format::ScriptReading {
 public:
  std::vector<ScriptedInput> events;
  std::vector<float> steps;

  // Clearing here means that a list begun again replaces what was read before it.
  void BeginEvents(size_t) override { events.clear(); }
  void TakeEntry(const std::vector<ScriptedInput>& entry) override {
    events.insert(events.end(), entry.begin(), entry.end());
  }
  void BeginSteps(size_t) override { steps.clear(); }
  void TakeStep(float seconds) override { steps.push_back(seconds); }
};

// Keeps only what a replay from the file needs to know of it.
class CheckedReading : public input_format::ScriptReading {
 public:
  InputFileReplay::Layout layout;
  int64_t lastFrame = 0;
  bool inFrameOrder = true;

  void BeginEvents(size_t at) override {
    layout.eventsAt = at;
    lastFrame = 0;
    lastEntryFrame_ = 0;
    inFrameOrder = true;
  }
  void TakeEntry(const std::vector<ScriptedInput>& entry) override {
    // Compares the first event of each entry, so a tap's release does not count against the order:
    // a tap at 5 (events 5 and 6) followed by an entry at 5 is still in order, and the replay
    // sorts the release in.
    inFrameOrder = inFrameOrder && entry.front().frame >= lastEntryFrame_;
    lastEntryFrame_ = entry.front().frame;
    // The last entry need not hold the last frame: after a tap at 9, an entry at 9 still leaves 10
    // here.
    for (const ScriptedInput& s : entry) lastFrame = std::max(lastFrame, s.frame);
  }
  void BeginSteps(size_t at) override {
    layout.stepsAt = at;
    layout.stepCount = 0;
  }
  void TakeStep(float) override { ++layout.stepCount; }

 private:
  int64_t lastEntryFrame_ = 0;
};

// Reads the file through `into`; false with the line for the caller otherwise.
bool ReadFile(const std::filesystem::path& file, input_format::ScriptReading& into, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot open the file";
    return false;
  }
  JsonReader reader(in);
  const bool ok = input_format::ReadDocument(reader, into);
  // Tested before the parse result, so that a failing disk is reported as such and not as a fault
  // in the text.
  if (in.bad()) {
    if (error) *error = file.string() + ": cannot read the file";
    return false;
  }
  if (!ok && error) *error = file.string() + ": " + reader.Error();
  return ok;
}
}  // namespace

// Defined here, where InputFileReplay is complete: the header just declares it, and the unique_ptr
// needs the full type to delete it.
InputScript::InputScript() = default;
InputScript::~InputScript() = default;

// Switches the script to memory: drops a replay from a file, rewinds Feed to the first event and
// sorts, since Feed and LastFrame rely on frame order.
void InputScript::Hold(std::vector<ScriptedInput> events, std::vector<float> steps) {
  replay_.reset();
  events_ = std::move(events);
  steps_ = std::move(steps);
  next_ = 0;
  Sort();
}

// Reads into a local first, so a text that fails to parse leaves the current script as it was.
bool InputScript::Parse(const std::string& text, std::string* error) {
  JsonReader reader(text);
  HeldReading read;
  if (!input_format::ReadDocument(reader, read)) {
    if (error) *error = reader.Error();
    return false;
  }
  Hold(std::move(read.events), std::move(read.steps));
  return true;
}

bool InputScript::Load(const std::filesystem::path& file, std::string* error) {
  CheckedReading checked;
  if (!ReadFile(file, checked, error)) return false;
  if (!checked.inFrameOrder) {
    // Rare (written by hand): sorting needs the whole list at hand.
    HeldReading read;
    if (!ReadFile(file, read, error)) return false;
    Hold(std::move(read.events), std::move(read.steps));
    return true;
  }
  // Empties the lists, so that nothing from an earlier script stays beside the replay.
  Hold({}, {});
  replay_ = std::make_unique<InputFileReplay>(file, checked.layout);
  replayLastFrame_ = checked.lastFrame;
  replayStepCount_ = checked.layout.stepCount;
  return true;
}

namespace {
// `"key": value` with the value written by `write`, in the spaced form people read.
template <class Write>
void Member(std::string& out, JsonWriter& w, std::string_view key, Write write) {
  // The first member follows the opening brace and takes no comma, so the caller must have written
  // that brace already.
  if (out.back() != '{') out += ", ";
  w.Clear();
  w.String(key);
  out += w.Text();
  out += ": ";
  w.Clear();
  write(w);
  out += w.Text();
}

// One event a line, so that a recording reads and diffs line by line.
void AppendEvent(std::string& out, JsonWriter& w, const ScriptedInput& s) {
  out += "\n  {";
  Member(out, w, "frame", [&](JsonWriter& v) { v.Int(s.frame); });
  Member(out, w, "kind", [&](JsonWriter& v) { v.String(KindName(s.event.kind)); });
  // Writes the fields its kind uses and drops the rest. A tap read at frame 5 is two events by
  // now, so it is saved as a down at 5 and an up at 6.
  switch (s.event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: Member(out, w, "key", [&](JsonWriter& v) { v.String(KeyName(s.event.key)); }); break;
    case Kind::Wheel: Member(out, w, "delta", [&](JsonWriter& v) { v.Float(s.event.wheel); }); break;
    default:
      Member(out, w, "x", [&](JsonWriter& v) { v.Float(s.event.position.x); });
      Member(out, w, "y", [&](JsonWriter& v) { v.Float(s.event.position.y); });
  }
  out += '}';
}
}  // namespace

bool InputScript::Save(const std::filesystem::path& file, std::string* error) const {
  JsonWriter w;
  std::string text = "{\"events\": [";
  for (size_t i = 0; i < events_.size(); ++i) {
    if (i > 0) text += ',';
    AppendEvent(text, w, events_[i]);
  }
  text += "\n]";
  if (!steps_.empty()) {
    w.Clear();
    w.Write(steps_);
    text += ",\n\"steps\": " + w.Text();
  }
  text += "}\n";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // A file that could not be opened also ends up here, as writing to it leaves the stream failed.
  if (!out) {
    if (error) *error = file.string() + ": cannot write the file";
    return false;
  }
  return true;
}

void InputScript::Add(int64_t frame, const InputEvent& e) {
  if (!IsFinite(e)) {
    if (!warnedUnfinite_) Log::Warning("INPUT: an event at a position that is not a finite number is not recorded");
    warnedUnfinite_ = true;
    return;
  }
  // Events come in frame order while recording: appending keeps the list sorted
  // without sorting it again, which would make a long recording ever slower.
  const auto later = [](int64_t f, const ScriptedInput& s) { return f < s.frame; };
  // An event of an earlier frame goes after those of its own frame: adding 4 to 3, 4, 5 puts it
  // between the old 4 and the 5.
  if (events_.empty() || events_.back().frame <= frame)
    events_.push_back({frame, e});
  else
    events_.insert(std::upper_bound(events_.begin(), events_.end(), frame, later), {frame, e});
}

// Steps of 0.016, NaN and 0.02 are kept as 0.016, 0 and 0.02, so frame 3 still finds its own.
void InputScript::AddStep(float seconds) {
  // One entry per frame whatever comes, so later frames keep their place.
  steps_.push_back(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f);
}

size_t InputScript::StepCount() const { return replay_ ? replayStepCount_ : steps_.size(); }

int64_t InputScript::LastFrame() const {
  if (replay_) return replayLastFrame_;
  return events_.empty() ? 0 : events_.back().frame;
}

// Frame 1 is at index 0. The lower bound is tested before the cast, which would turn a negative
// frame into a huge number.
float InputScript::StepOf(int64_t frame, float otherwise) {
  if (replay_) return replay_->StepOf(frame, otherwise);
  return frame >= 1 && static_cast<uint64_t>(frame) <= steps_.size() ? steps_[static_cast<size_t>(frame - 1)]
                                                                     : otherwise;
}

// Stable, so a down and an up in the same frame keep their order; swapped, the pointer would stay
// held.
void InputScript::Sort() {
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
}

// next_ moves forward only, so frames must be asked for in rising order. With events at 2, 5 and
// 5, Feed(3) passes over the first and Feed(5) queues both others; a second Feed(5) queues
// nothing.
void InputScript::Feed(Input& input, int64_t frame) {
  if (replay_) return replay_->Feed(input, frame);
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;  // skipped frames are not replayed late
  while (next_ < events_.size() && events_[next_].frame == frame) input.Queue(events_[next_++].event);
}

}  // namespace engine
