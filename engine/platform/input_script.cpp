#include "engine/platform/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/log.h"

namespace engine {
namespace {
using nlohmann::json;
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

// A number that a float holds as a finite value.
bool IsFloat(const json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_number()) return false;
  const double v = j[key].get<double>();
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

bool IsFinite(const InputEvent& e) {
  return std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.wheel);
}

// The frame an event names, 1 for anything earlier; false past the last frame.
bool ReadFrame(const json& j, const std::string& where, int64_t& frame, std::string* error) {
  const std::string range = " from 1 to " + std::to_string(InputScript::kLastFrame);
  if (j.contains("frame") && j["frame"].is_number_integer()) {
    // Whole numbers from 0 up are read unsigned: compared so, 2^64 - 1 cannot wrap.
    const json& f = j["frame"];
    if (f.is_number_unsigned() && f.get<uint64_t>() > uint64_t(InputScript::kLastFrame)) {
      *error = where + ": \"frame\" must be" + range;
      return false;
    }
    frame = f.get<int64_t>();
  } else if (j.contains("time") && j["time"].is_number()) {
    const double frames = j["time"].get<double>() * 60.0;
    if (!std::isfinite(frames) || frames > double(InputScript::kLastFrame)) {
      *error = where + ": \"time\" must be seconds that make a frame" + range;
      return false;
    }
    frame = static_cast<int64_t>(std::llround(std::max(frames, 0.0)));
  } else {
    *error = where + ": needs a whole \"frame\" or a \"time\" in seconds";
    return false;
  }
  frame = std::max<int64_t>(frame, 1);
  return true;
}

bool ParseOne(const json& j, size_t index, std::vector<ScriptedInput>& out, std::string* error) {
  const std::string where = "event " + std::to_string(index);
  if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
    *error = where + ": needs a \"kind\"";
    return false;
  }
  int64_t frame = 1;
  if (!ReadFrame(j, where, frame, error)) return false;
  const std::string kind = j["kind"].get<std::string>();
  InputEvent e;
  if (kind == "down" || kind == "move" || kind == "up" || kind == "tap") {
    if (!IsFloat(j, "x") || !IsFloat(j, "y")) {
      *error = where + ": a pointer event needs finite numbers \"x\" and \"y\" (pixels)";
      return false;
    }
    e.position = {j["x"].get<float>(), j["y"].get<float>()};
    e.kind = kind == "down" || kind == "tap" ? Kind::PointerDown : kind == "move" ? Kind::PointerMove : Kind::PointerUp;
    out.push_back({frame, e});
    if (kind == "tap") {
      e.kind = Kind::PointerUp;
      out.push_back({frame + 1, e});
    }
    return true;
  }
  if (kind == "key" || kind == "keydown" || kind == "keyup") {
    e.key = KeyFromName(j.value("key", std::string()));
    if (e.key == Key::Unknown) {
      *error = where + ": unknown \"key\" (letters, digits, Space, Enter, Escape, F1…)";
      return false;
    }
    e.kind = kind == "keyup" ? Kind::KeyUp : Kind::KeyDown;
    out.push_back({frame, e});
    if (kind == "key") {
      e.kind = Kind::KeyUp;
      out.push_back({frame + 1, e});
    }
    return true;
  }
  if (kind == "wheel") {
    if (j.contains("delta") && !IsFloat(j, "delta")) {
      *error = where + ": a wheel's \"delta\" must be a finite number";
      return false;
    }
    e.kind = Kind::Wheel;
    e.wheel = j.contains("delta") ? j["delta"].get<float>() : 0.0f;
    out.push_back({frame, e});
    return true;
  }
  *error = where + ": unknown kind '" + kind + "'";
  return false;
}

bool ParseSteps(const json& j, std::vector<float>& out, std::string* error) {
  if (!j.contains("steps")) return true;
  if (!j["steps"].is_array()) {
    *error = "\"steps\" must be a list of seconds, one per frame";
    return false;
  }
  for (size_t i = 0; i < j["steps"].size(); ++i) {
    const json& step = j["steps"][i];
    const double v = step.is_number() ? step.get<double>() : -1;
    if (!(v >= 0) || !std::isfinite(v) || v > std::numeric_limits<float>::max()) {
      *error = "step " + std::to_string(i) + ": must be a number of seconds, 0 or more";
      return false;
    }
    out.push_back(static_cast<float>(v));
  }
  return true;
}
}  // namespace

bool InputScript::Parse(const std::string& text, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("events") || !j["events"].is_array()) {
    *error = "expected {\"events\": [...]}";
    return false;
  }
  std::vector<ScriptedInput> read;
  for (size_t i = 0; i < j["events"].size(); ++i)
    if (!ParseOne(j["events"][i], i, read, error)) return false;
  std::vector<float> steps;
  if (!ParseSteps(j, steps, error)) return false;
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
  std::stringstream ss;
  ss << in.rdbuf();
  std::string inner;
  if (!Parse(ss.str(), &inner)) {
    if (error) *error = file.string() + ": " + inner;
    return false;
  }
  return true;
}

bool InputScript::Save(const std::filesystem::path& file, std::string* error) const {
  json list = json::array();
  for (const ScriptedInput& s : events_) {
    json e = {{"frame", s.frame}, {"kind", KindName(s.event.kind)}};
    switch (s.event.kind) {
      case Kind::KeyDown:
      case Kind::KeyUp: e["key"] = KeyName(s.event.key); break;
      case Kind::Wheel: e["delta"] = s.event.wheel; break;
      default:
        e["x"] = s.event.position.x;
        e["y"] = s.event.position.y;
    }
    list.push_back(std::move(e));
  }
  json document{{"events", list}};
  if (!steps_.empty()) document["steps"] = steps_;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << document.dump(1) << "\n";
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
  if (events_.empty() || events_.back().frame <= frame) events_.push_back({frame, e});
  else events_.insert(std::upper_bound(events_.begin(), events_.end(), frame, later), {frame, e});
}

void InputScript::AddStep(float seconds) {
  // One entry per frame whatever comes, so later frames keep their place.
  steps_.push_back(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f);
}

float InputScript::StepOf(int64_t frame, float otherwise) const {
  return frame >= 1 && static_cast<uint64_t>(frame) <= steps_.size() ? steps_[static_cast<size_t>(frame - 1)] : otherwise;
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
