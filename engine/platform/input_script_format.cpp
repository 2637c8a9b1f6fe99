#include "engine/platform/input_script_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine::input_format {
namespace {
using Kind = InputEvent::Kind;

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

bool EnterList(JsonReader& reader, const char* notAList, std::size_t* at) {
  if (reader.Peek() != JsonKind::Array) return reader.Fail(notAList);
  if (at) *at = reader.Offset();
  reader.BeginArray();
  reader.PushIndex(0);
  return reader.Ok();
}

bool ReadEventList(JsonReader& reader, ScriptReading& into) {
  std::size_t at = 0;
  if (!EnterEvents(reader, &at)) return false;
  into.BeginEvents(at);
  std::vector<ScriptedInput> entry;
  for (std::size_t index = 0; NextEntry(reader, index, entry); ++index) into.TakeEntry(entry);
  reader.PopPath();
  return reader.Ok();
}

bool ReadStepList(JsonReader& reader, ScriptReading& into) {
  std::size_t at = 0;
  if (!EnterSteps(reader, &at)) return false;
  into.BeginSteps(at);
  float seconds = 0;
  for (std::size_t index = 0; NextStep(reader, index, seconds); ++index) into.TakeStep(seconds);
  reader.PopPath();
  return reader.Ok();
}
}  // namespace

bool EnterEvents(JsonReader& reader, std::size_t* at) {
  return EnterList(reader, "\"events\" must be a list of events", at);
}

bool EnterSteps(JsonReader& reader, std::size_t* at) {
  return EnterList(reader, "\"steps\" must be a list of seconds, one per frame", at);
}

bool NextEntry(JsonReader& reader, std::size_t index, std::vector<ScriptedInput>& out) {
  if (!reader.NextElement()) return false;
  reader.SetIndex(index);
  const std::size_t start = reader.Offset();
  EventFields fields;
  if (!reader.ReadValue(fields)) return false;
  out.clear();
  const std::string wrong = ToEvents(fields, out);
  return wrong.empty() || reader.Fail("event " + std::to_string(index) + ": " + wrong, start);
}

bool NextStep(JsonReader& reader, std::size_t index, float& seconds) {
  if (!reader.NextElement()) return false;
  reader.SetIndex(index);
  const std::size_t start = reader.Offset();
  double v = -1;
  if (reader.Peek() == JsonKind::Number && !reader.ReadDouble(v)) return false;
  if (!(v >= 0) || !std::isfinite(v) || v > std::numeric_limits<float>::max())
    return reader.Fail("step " + std::to_string(index) + ": must be a number of seconds, 0 or more", start);
  seconds = static_cast<float>(v);
  return true;
}

// Reads the document as it goes: only what the reading keeps is kept, never a
// tree of the whole file.
bool ReadDocument(JsonReader& reader, ScriptReading& into) {
  if (reader.Peek() != JsonKind::Object) return reader.Fail("expected {\"events\": [...]}");
  reader.BeginObject();
  bool sawEvents = false;
  std::string_view key;
  while (reader.NextKey(key)) {
    const std::string name(key);  // the path holds it while the value is read
    const bool isEvents = name == "events", isSteps = name == "steps";
    sawEvents = sawEvents || isEvents;
    reader.PushKey(name);
    const bool ok = isEvents ? ReadEventList(reader, into) : isSteps ? ReadStepList(reader, into) : reader.SkipValue();
    reader.PopPath();
    if (!ok) return false;
  }
  if (!reader.Ok() || !reader.ExpectEnd()) return false;
  return sawEvents || reader.Fail("expected {\"events\": [...]}", 0);
}

}  // namespace engine::input_format
