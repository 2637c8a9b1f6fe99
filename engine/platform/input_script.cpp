#include "engine/platform/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

bool ParseOne(const json& j, size_t index, std::vector<ScriptedInput>& out, std::string* error) {
  const std::string where = "event " + std::to_string(index);
  if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
    *error = where + ": needs a \"kind\"";
    return false;
  }
  int64_t frame = 1;
  if (j.contains("frame") && j["frame"].is_number_integer()) {
    frame = j["frame"].get<int64_t>();
  } else if (j.contains("time") && j["time"].is_number()) {
    frame = static_cast<int64_t>(std::llround(j["time"].get<double>() * 60.0));
  } else {
    *error = where + ": needs a whole \"frame\" or a \"time\" in seconds";
    return false;
  }
  if (frame < 1) frame = 1;
  const std::string kind = j["kind"].get<std::string>();
  InputEvent e;
  e.position = {j.value("x", 0.0f), j.value("y", 0.0f)};
  if (kind == "down" || kind == "move" || kind == "up" || kind == "tap") {
    if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) {
      *error = where + ": a pointer event needs numbers \"x\" and \"y\"";
      return false;
    }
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
    e.kind = Kind::Wheel;
    e.wheel = j.value("delta", 0.0f);
    out.push_back({frame, e});
    return true;
  }
  *error = where + ": unknown kind '" + kind + "'";
  return false;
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
  events_ = std::move(read);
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
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << json{{"events", list}}.dump(1) << "\n";
  if (!out) {
    if (error) *error = file.string() + ": cannot write the file";
    return false;
  }
  return true;
}

void InputScript::Add(int64_t frame, const InputEvent& e) {
  events_.push_back({frame, e});
  Sort();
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
