#include "engine/platform/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"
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

// One entry of "events" as the file gives it; what makes sense together is
// checked once it is read. Numbers are read wide so that values past a
// float's range are refused rather than clamped.
struct EventFields {
  std::optional<double> frame;
  std::optional<double> time;
  std::optional<std::string> kind;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<std::string> key;
  std::optional<double> delta;

  template <class V>
  void Reflect(V& v) {
    v("frame", frame);
    v("time", time);
    v("kind", kind);
    v("x", x);
    v("y", y);
    v("key", key);
    v("delta", delta);
  }
};

// A number that a float holds as a finite value.
bool IsFloat(const std::optional<double>& v) {
  return v && std::isfinite(*v) && std::fabs(*v) <= std::numeric_limits<float>::max();
}

bool IsFinite(const InputEvent& e) {
  return std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.wheel);
}

// The frame an event names, 1 for anything earlier; an empty text when fine.
std::string ReadFrame(const EventFields& f, int64_t& frame) {
  const std::string range = " from 1 to " + std::to_string(InputScript::kLastFrame);
  const double last = static_cast<double>(InputScript::kLastFrame);
  if (f.frame && std::floor(*f.frame) == *f.frame) {
    // Compared as a double: every whole frame up to the last is exact there.
    if (*f.frame > last) return "\"frame\" must be" + range;
    frame = static_cast<int64_t>(std::max(*f.frame, -1.0));
  } else if (f.time) {
    const double frames = *f.time * 60.0;
    if (!std::isfinite(frames) || frames > last) return "\"time\" must be seconds that make a frame" + range;
    frame = static_cast<int64_t>(std::llround(std::max(frames, 0.0)));
  } else {
    return "needs a whole \"frame\" or a \"time\" in seconds";
  }
  frame = std::max<int64_t>(frame, 1);
  return {};
}

void AddPair(std::vector<ScriptedInput>& out, int64_t frame, InputEvent e, bool andRelease, Kind release) {
  out.push_back({frame, e});
  if (!andRelease) return;
  e.kind = release;
  out.push_back({frame + 1, e});
}

// Turns one entry into its events; an empty text when fine, else what is wrong.
std::string ToEvents(const EventFields& f, std::vector<ScriptedInput>& out) {
  if (!f.kind) return "needs a \"kind\"";
  int64_t frame = 1;
  if (std::string wrong = ReadFrame(f, frame); !wrong.empty()) return wrong;
  const std::string& kind = *f.kind;
  InputEvent e;
  if (kind == "down" || kind == "move" || kind == "up" || kind == "tap") {
    if (!IsFloat(f.x) || !IsFloat(f.y)) return "a pointer event needs finite numbers \"x\" and \"y\" (pixels)";
    e.position = {static_cast<float>(*f.x), static_cast<float>(*f.y)};
    e.kind = kind == "down" || kind == "tap" ? Kind::PointerDown : kind == "move" ? Kind::PointerMove : Kind::PointerUp;
    AddPair(out, frame, e, kind == "tap", Kind::PointerUp);
    return {};
  }
  if (kind == "key" || kind == "keydown" || kind == "keyup") {
    e.key = KeyFromName(f.key.value_or(std::string()));
    if (e.key == Key::Unknown) return "unknown \"key\" (letters, digits, Space, Enter, Escape, F1…)";
    e.kind = kind == "keyup" ? Kind::KeyUp : Kind::KeyDown;
    AddPair(out, frame, e, kind == "key", Kind::KeyUp);
    return {};
  }
  if (kind == "wheel") {
    if (f.delta && !IsFloat(f.delta)) return "a wheel's \"delta\" must be a finite number";
    e.kind = Kind::Wheel;
    e.wheel = static_cast<float>(f.delta.value_or(0.0));
    out.push_back({frame, e});
    return {};
  }
  return "unknown kind '" + kind + "'";
}

bool ReadEvents(JsonReader& reader, std::vector<ScriptedInput>& out) {
  if (reader.Peek() != JsonKind::Array) return reader.Fail("\"events\" must be a list of events");
  reader.BeginArray();
  reader.PushIndex(0);
  for (size_t index = 0; reader.NextElement(); ++index) {
    reader.SetIndex(index);
    const size_t start = reader.Offset();
    EventFields fields;
    if (!reader.ReadValue(fields)) break;
    const std::string wrong = ToEvents(fields, out);
    if (!wrong.empty()) {
      reader.Fail("event " + std::to_string(index) + ": " + wrong, start);
      break;
    }
  }
  reader.PopPath();
  return reader.Ok();
}

bool ReadSteps(JsonReader& reader, std::vector<float>& out) {
  if (reader.Peek() != JsonKind::Array) return reader.Fail("\"steps\" must be a list of seconds, one per frame");
  reader.BeginArray();
  reader.PushIndex(0);
  for (size_t index = 0; reader.NextElement(); ++index) {
    reader.SetIndex(index);
    const size_t start = reader.Offset();
    double v = -1;
    if (reader.Peek() == JsonKind::Number && !reader.ReadDouble(v)) break;
    if (!(v >= 0) || !std::isfinite(v) || v > std::numeric_limits<float>::max()) {
      reader.Fail("step " + std::to_string(index) + ": must be a number of seconds, 0 or more", start);
      break;
    }
    out.push_back(static_cast<float>(v));
  }
  reader.PopPath();
  return reader.Ok();
}

// Reads the document as it goes: only the events themselves are kept, never a
// tree of the whole file.
bool ReadDocument(JsonReader& reader, std::vector<ScriptedInput>& events, std::vector<float>& steps) {
  if (reader.Peek() != JsonKind::Object) return reader.Fail("expected {\"events\": [...]}");
  reader.BeginObject();
  bool sawEvents = false;
  std::string_view key;
  while (reader.NextKey(key)) {
    const bool isEvents = key == "events", isSteps = key == "steps";
    reader.PushKey(key);  // popped before the next key replaces the view
    if (isEvents) events.clear(), sawEvents = true;
    if (isSteps) steps.clear();
    const bool ok = isEvents ? ReadEvents(reader, events) : isSteps ? ReadSteps(reader, steps) : reader.SkipValue();
    reader.PopPath();
    if (!ok) return false;
  }
  if (!reader.Ok() || !reader.ExpectEnd()) return false;
  return sawEvents || reader.Fail("expected {\"events\": [...]}", 0);
}
}  // namespace

bool InputScript::Parse(const std::string& text, std::string* error) {
  JsonReader reader(text);
  std::vector<ScriptedInput> read;
  std::vector<float> steps;
  if (!ReadDocument(reader, read, steps)) {
    if (error) *error = reader.Error();
    return false;
  }
  events_ = std::move(read);
  steps_ = std::move(steps);
  next_ = 0;
  Sort();
  return true;
}

bool InputScript::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot open the file";
    return false;
  }
  // One copy of the text, read in place: no stream buffer and no document beside it.
  std::string text;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) text.resize(static_cast<size_t>(size));
  if (size > 0 && !in.read(text.data(), size)) {
    if (error) *error = file.string() + ": cannot read the file";
    return false;
  }
  std::string inner;
  if (!Parse(text, &inner)) {
    if (error) *error = file.string() + ": " + inner;
    return false;
  }
  return true;
}

namespace {
// `"key": value` with the value written by `write`, in the spaced form people read.
template <class Write>
void Member(std::string& out, JsonWriter& w, std::string_view key, Write write) {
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
  if (events_.empty() || events_.back().frame <= frame)
    events_.push_back({frame, e});
  else
    events_.insert(std::upper_bound(events_.begin(), events_.end(), frame, later), {frame, e});
}

void InputScript::AddStep(float seconds) {
  // One entry per frame whatever comes, so later frames keep their place.
  steps_.push_back(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f);
}

float InputScript::StepOf(int64_t frame, float otherwise) const {
  return frame >= 1 && static_cast<uint64_t>(frame) <= steps_.size() ? steps_[static_cast<size_t>(frame - 1)]
                                                                     : otherwise;
}

void InputScript::Sort() {
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
}

void InputScript::Feed(Input& input, int64_t frame) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;  // skipped frames are not replayed late
  while (next_ < events_.size() && events_[next_].frame == frame) input.Queue(events_[next_++].event);
}

}  // namespace engine
