#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/controller_file.h"
#include "engine/tween/curve.h"

namespace engine {

// The id of a parameter name: 32-bit FNV-1a, the same in every run and build.
int AnimatorHash(std::string_view name);

enum class ParameterType : uint8_t { Bool, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  int id = 0;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0;  // bools and triggers as 0 or 1
};

enum class ConditionMode : uint8_t { IfTrue, IfFalse, Greater, Less, Trigger };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::IfTrue;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  float blend = 0;
  float exitTime = -1;
  std::vector<AnimatorCondition> conditions;
};

// The value a curve sets: local position, euler angles (degrees) or scale, per axis.
enum class Channel : uint8_t { PositionX, PositionY, PositionZ, EulerX, EulerY, EulerZ, ScaleX, ScaleY, ScaleZ };

// One curve of a clip: its keys, sorted by time, are a range of the clip's key list.
struct ClipTrack {
  Channel channel = Channel::PositionX;
  int firstKey = 0;
  int keyCount = 0;
};

// The tracks of one part, next to each other in the clip's track list.
struct ClipPart {
  int part = 0;  // index into the controller's part paths
  int firstTrack = 0;
  int trackCount = 0;
  uint8_t turnedAxes = 0;  // one bit per euler axis (x, y, z) a track sets
};

// A clip laid out for playing: tracks grouped by part, parts named by index,
// the keys of all tracks in one list.
struct CompiledClip {
  float length = 0;
  std::vector<ClipPart> parts;
  std::vector<int> stillParts;     // the controller's parts this clip leaves at rest
  std::vector<uint8_t> stillMask;  // per controller part: 1 when among them
  std::vector<ClipTrack> tracks;
  std::vector<Keyframe> keys;
  std::vector<ClipEvent> events;  // by time
};

struct AnimatorState {
  std::string name;
  CompiledClip clip;
  float speed = 1;
  bool loop = true;
  int speedParameter = -1;       // a float parameter multiplying `speed`, or -1
  std::vector<int> transitions;  // out of this state, in file order
  int firstSegment = 0;          // where its clip's tracks start in an animator's remembered keys
};

// A state machine ready to play, shared by every animator that names its file.
// Immutable once built, so no animator can disturb another.
struct AnimatorController {
  std::string path;
  std::vector<AnimatorParameter> parameters;
  std::vector<std::string> partPaths;  // every child path any clip animates
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyStateTransitions;
  int defaultState = -1;  // -1 when there are no states
  int segmentCount = 0;   // the tracks of all states: an animator remembers a key for each

  int FindParameter(int id) const;  // index or -1
  int FindState(std::string_view name) const;
};

// Reads a clip by content path; null, with the reason in `error`, when it cannot be read.
using ClipSource = std::function<const AnimationClip*(const std::string& path, std::string& error)>;

// Builds what `file` describes. Every faulty entry (unknown state, parameter,
// clip or property; a transition that could never or would always fire) is
// left out with one "ANIM:" line naming it; the rest is kept.
std::shared_ptr<const AnimatorController> BuildController(const std::string& path, const ControllerFile& file,
                                                          const ClipSource& clips);

}  // namespace engine
