/*
 * Turns a parsed state machine file into the form animators play, where parameters, states and
 * parts are reached by index and each clip's curves become tracks over one key list.
 * BuildController adds parameters first, then states with their clips, then transitions, since
 * each step looks names up in the lists filled before it. These lists only grow during the build,
 * so an index handed out early stays right. Helpers that can fail return false, and their callers
 * log the reason and carry on with the next entry.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/log.h"

namespace engine {
namespace {

void Problem(const std::string& path, const std::string& what) { Log::Warning("ANIM: " + path + ": " + what); }

bool ParseParameterType(const std::string& text, ParameterType& type) {
  if (text == "bool") return type = ParameterType::Bool, true;
  if (text == "float") return type = ParameterType::Float, true;
  if (text == "trigger") return type = ParameterType::Trigger, true;
  return false;
}

bool ParseChannel(const std::string& text, Channel& channel) {
  // Must stay in the order of the Channel enum, as the index found is cast to it: "euler.y" sits
  // at 4, which is Channel::EulerY.
  static const char* const kNames[] = {"position.x", "position.y", "position.z", "euler.x", "euler.y",
                                       "euler.z",    "scale.x",    "scale.y",    "scale.z"};
  for (int i = 0; i < 9; ++i)
    if (text == kNames[i]) return channel = static_cast<Channel>(i), true;
  return false;
}

// Which parameter types each mode may test.
bool ParseMode(const std::string& text, ParameterType type, ConditionMode& mode) {
  if (type == ParameterType::Bool && text == "true") return mode = ConditionMode::IfTrue, true;
  if (type == ParameterType::Bool && text == "false") return mode = ConditionMode::IfFalse, true;
  if (type == ParameterType::Float && text == "greater") return mode = ConditionMode::Greater, true;
  if (type == ParameterType::Float && text == "less") return mode = ConditionMode::Less, true;
  if (type == ParameterType::Trigger && text == "trigger") return mode = ConditionMode::Trigger, true;
  // Also reached by a known word on the wrong type, such as "greater" on a bool.
  return false;
}

void AddParameters(AnimatorController& c, const ControllerFile& file) {
  for (const ParameterEntry& p : file.parameters) {
    AnimatorParameter parameter;
    parameter.name = p.name;
    parameter.id = AnimatorHash(p.name);
    if (!ParseParameterType(p.type, parameter.type)) {
      Problem(c.path, "parameter '" + p.name + "' has an unknown type '" + p.type + "'");
      continue;
    }
    // Compared by id, because lookups by name go through the hash too; unique ids give
    // FindParameter a single answer.
    if (c.FindParameter(parameter.id) >= 0) {
      Problem(c.path, "parameter '" + p.name + "' is listed twice; the first is kept");
      continue;
    }
    // A trigger starts from boolValue as well, so one given true is already set when an animator
    // binds.
    parameter.defaultValue = parameter.type == ParameterType::Float ? p.floatValue : (p.boolValue ? 1.0f : 0.0f);
    c.parameters.push_back(std::move(parameter));
  }
}

// Finds or appends, so clips of different states that animate the same path share one index, and
// an animator resolves that child once.
int PartIndex(AnimatorController& c, const std::string& path) {
  const auto it = std::find(c.partPaths.begin(), c.partPaths.end(), path);
  if (it != c.partPaths.end()) return static_cast<int>(it - c.partPaths.begin());
  c.partPaths.push_back(path);
  return static_cast<int>(c.partPaths.size()) - 1;
}

CompiledClip CompileClip(AnimatorController& c, const std::string& clipPath, const AnimationClip& source) {
  CompiledClip clip;
  clip.length = std::max(0.0f, source.Duration());
  clip.events = source.events;
  // Stable, so events at the same time keep their source order, which is also the order an
  // animator raises them in.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  // Tracks grouped by part, in the order parts first appear.
  std::vector<const ClipCurve*> curves;
  // Unknown properties are dropped here, before grouping, so parsing the channel again below
  // cannot fail.
  for (const ClipCurve& curve : source.curves) {
    Channel channel;
    if (!ParseChannel(curve.property, channel)) {
      Problem(clipPath, "curve of '" + curve.path + "' animates an unknown property '" + curve.property + "'");
      continue;
    }
    curves.push_back(&curve);
  }
  std::vector<bool> taken(curves.size(), false);
  // Each untaken curve opens a part and pulls in the later curves of its path. Curves A, B, A
  // become tracks A, A, B, with part A at first track 0, count 2, and part B at first track 2,
  // count 1.
  for (size_t i = 0; i < curves.size(); ++i) {
    if (taken[i]) continue;
    ClipPart part{PartIndex(c, curves[i]->path), static_cast<int>(clip.tracks.size()), 0, 0};
    for (size_t j = i; j < curves.size(); ++j) {
      if (taken[j] || curves[j]->path != curves[i]->path) continue;
      taken[j] = true;
      ClipTrack track;
      ParseChannel(curves[j]->property, track.channel);
      const AnimationCurve sorted(curves[j]->keys);
      // Read before the insert, so it points at this track's own keys: after a track of 2 keys,
      // one of 3 gets firstKey 2 and keyCount 3.
      track.firstKey = static_cast<int>(clip.keys.size());
      track.keyCount = static_cast<int>(sorted.Keys().size());
      clip.keys.insert(clip.keys.end(), sorted.Keys().begin(), sorted.Keys().end());
      // Relies on the three euler channels being adjacent in the enum: EulerZ gives bit 2, so a
      // part turned on y and z ends with 6.
      if (track.channel >= Channel::EulerX && track.channel <= Channel::EulerZ)
        part.turnedAxes |=
            static_cast<uint8_t>(1 << (static_cast<int>(track.channel) - static_cast<int>(Channel::EulerX)));
      clip.tracks.push_back(std::move(track));
      ++part.trackCount;
    }
    clip.parts.push_back(part);
  }
  return clip;
}

// Known once every clip has named its parts.
void ListStillParts(AnimatorController& c) {
  for (AnimatorState& state : c.states) {
    std::vector<bool> moved(c.partPaths.size(), false);
    // With three parts and a clip that moves only part 1, stillParts becomes {0, 2} and stillMask
    // {1, 0, 1}. A state without a clip lists every part as still.
    for (const ClipPart& part : state.clip.parts) moved[part.part] = true;
    for (size_t i = 0; i < moved.size(); ++i) {
      if (!moved[i]) state.clip.stillParts.push_back(static_cast<int>(i));
      state.clip.stillMask.push_back(moved[i] ? 0 : 1);
    }
  }
}

void AddStates(AnimatorController& c, const ControllerFile& file, const ClipSource& clips) {
  for (const StateEntry& s : file.states) {
    // Tested before the clip is compiled, so a dropped state adds no part paths and no segments.
    if (c.FindState(s.name) >= 0) {
      Problem(c.path, "state '" + s.name + "' is listed twice; the first is kept");
      continue;
    }
    AnimatorState state;
    state.name = s.name;
    // Held at 0 or above, so clip time never runs backwards; event queueing looks only at forward
    // steps.
    state.speed = std::max(0.0f, s.speed);
    state.loop = s.loop;
    if (!s.speedParameter.empty()) {
      state.speedParameter = c.FindParameter(AnimatorHash(s.speedParameter));
      const bool isFloat = state.speedParameter >= 0 && c.parameters[state.speedParameter].type == ParameterType::Float;
      if (!isFloat) {
        Problem(c.path, "state '" + s.name + "' takes its speed from '" + s.speedParameter +
                            "', which is no float parameter; it plays at its own speed");
        // Needed when the name belongs to a bool or trigger: any index from 0 up is used as a
        // multiplier, so a trigger at 0 would freeze the state.
        state.speedParameter = -1;
      }
    }
    std::string error;
    if (s.clip.empty()) {
      // A state with no clip holds the rest pose.
    } else if (const AnimationClip* clip = clips(s.clip, error)) {
      state.clip = CompileClip(c, s.clip, *clip);
    } else {
      // The state is still added, with an empty clip of length 0, so transitions that name it
      // still resolve.
      Problem(c.path,
              "state '" + s.name + "' plays an unknown clip '" + s.clip + "' (" + error + "); it holds the rest pose");
    }
    // Gives each state its own range of an animator's remembered keys: states of 4 and 6 tracks
    // start at 0 and 4, and segmentCount ends at 10. The count must be read before the state is
    // moved away.
    state.firstSegment = c.segmentCount;
    c.segmentCount += static_cast<int>(state.clip.tracks.size());
    c.states.push_back(std::move(state));
  }
  ListStillParts(c);
}

bool BuildConditions(const AnimatorController& c, const TransitionEntry& t, AnimatorTransition& out,
                     std::string& problem) {
  // Stops at the first fault, leaving earlier conditions in `out`; the caller discards the whole
  // transition then.
  for (const ConditionEntry& e : t.conditions) {
    AnimatorCondition condition;
    condition.parameter = c.FindParameter(AnimatorHash(e.parameter));
    condition.threshold = e.threshold;
    if (condition.parameter < 0) return problem = "tests an unknown parameter '" + e.parameter + "'", false;
    if (!ParseMode(e.mode, c.parameters[condition.parameter].type, condition.mode))
      return problem = "cannot test parameter '" + e.parameter + "' with mode '" + e.mode + "'", false;
    out.conditions.push_back(condition);
  }
  return true;
}

bool BuildTransition(const AnimatorController& c, const TransitionEntry& t, AnimatorTransition& out,
                     std::string& problem) {
  // -1 stands both for "any" and for a name not found, so the check below compares the text again
  // to tell them apart.
  out.from = t.from == "any" ? -1 : c.FindState(t.from);
  out.to = c.FindState(t.to);
  // A blend of 0 makes the animator cut straight to the target state.
  out.blend = std::max(0.0f, t.blend);
  out.exitTime = t.exitTime;
  if (t.from != "any" && out.from < 0) return problem = "comes from an unknown state", false;
  if (out.to < 0) return problem = "goes to an unknown state", false;
  if (!BuildConditions(c, t, out, problem)) return false;
  // Neither a condition nor an exit time: it would fire on every frame.
  if (out.conditions.empty() && out.exitTime < 0) return problem = "has neither conditions nor an exit time", false;
  return true;
}

void AddTransitions(AnimatorController& c, const ControllerFile& file) {
  for (const TransitionEntry& t : file.transitions) {
    AnimatorTransition transition;
    std::string problem;
    if (!BuildTransition(c, t, transition, problem)) {
      Problem(c.path, "transition '" + t.from + "' -> '" + t.to + "' " + problem + "; it is left out");
      continue;
    }
    // Counts kept transitions only, so a dropped entry leaves no gap. Appending in file order
    // matters, as the animator fires the first one in a list that can fire.
    const int index = static_cast<int>(c.transitions.size());
    if (transition.from < 0)
      c.anyStateTransitions.push_back(index);
    else
      c.states[transition.from].transitions.push_back(index);
    c.transitions.push_back(std::move(transition));
  }
}

}  // namespace

int AnimatorHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char ch : name) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms.
    hash ^= static_cast<uint8_t>(ch);
    hash *= 16777619u;
  }
  int id;
  // Copies the bits unchanged, so an id may well be negative; only an index uses -1 for "not
  // found".
  std::memcpy(&id, &hash, sizeof id);
  return id;
}

// The index also fits an animator's value list, which is filled from `parameters` in the same
// order.
int AnimatorController::FindParameter(int id) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimatorController> BuildController(const std::string& path, const ControllerFile& file,
                                                          const ClipSource& clips) {
  auto c = std::make_shared<AnimatorController>();
  c->path = path;
  AddParameters(*c, file);
  AddStates(*c, file, clips);
  AddTransitions(*c, file);
  c->defaultState = c->FindState(file.defaultState);
  // An empty default name picks the first state silently, an unknown one with a warning. Without
  // states the index stays -1, and animators then play nothing.
  if (c->defaultState < 0 && !c->states.empty()) {
    if (!file.defaultState.empty())
      Problem(path, "unknown default state '" + file.defaultState + "'; '" + c->states[0].name + "' plays first");
    c->defaultState = 0;
  }
  return c;
}

}  // namespace engine
