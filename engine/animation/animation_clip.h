#pragma once
#include <string>
#include <vector>

#include "engine/tween/curve.h"

namespace engine {

// One keyframed value of one part: `path` is a chain of child names below the
// animator's object ("" is that object), `property` one of "position.x|y|z",
// "euler.x|y|z" (local, degrees) or "scale.x|y|z".
struct ClipCurve {
  std::string path;
  std::string property;
  std::vector<Keyframe> keys;

  template <class V>
  void Reflect(V& v) {
    v("path", path);
    v("property", property);
    v("keys", keys);
  }
};

// A named moment of a clip, raised to the animator's listeners as time passes it.
struct ClipEvent {
  float time = 0;
  std::string name;

  template <class V>
  void Reflect(V& v) {
    v("time", time);
    v("name", name);
  }
};

// A clip file: {"name": "walk", "length": 0.8, "curves": [...], "events": [...]}.
// Without a length the clip lasts until its last key.
struct AnimationClip {
  std::string name;
  float length = -1;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("length", length);
    v("curves", curves);
    v("events", events);
  }

  // The given length, or the time of the last key when none is given.
  float Duration() const;
};

}  // namespace engine
