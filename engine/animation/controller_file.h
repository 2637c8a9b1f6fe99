#pragma once
#include <string>
#include <vector>

namespace engine {

// The designer's form of a state machine file (content/animations/*.json):
//  {"parameters": [{"name": "isWalking", "type": "bool"|"float"|"trigger", "bool": false, "float": 0}],
//   "defaultState": "idle",
//   "states": [{"name": "walk", "clip": "animations/clips/walk.json", "speed": 1, "loop": true,
//               "speedParameter": "walkSpeed" (optional: a float parameter multiplying the speed)}],
//   "transitions": [{"from": "idle" (or "any"), "to": "walk", "blend": 0.2, "exitTime": 0.9,
//                    "conditions": [{"parameter": "isWalking", "mode": "true"|"false"|"greater"|"less"|"trigger",
//                                    "threshold": 0}]}]}
// A transition without "exitTime" fires on its conditions alone; with one, only once the
// source state's clip has played that fraction of its length (and with no conditions, then).
struct ParameterEntry {
  std::string name;
  std::string type = "bool";
  bool boolValue = false;
  float floatValue = 0;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("type", type);
    v("bool", boolValue);
    v("float", floatValue);
  }
};

struct StateEntry {
  std::string name;
  std::string clip;  // content path of a clip file; empty plays the rest pose
  float speed = 1;
  bool loop = true;
  std::string speedParameter;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("clip", clip);
    v("speed", speed);
    v("loop", loop);
    v("speedParameter", speedParameter);
  }
};

struct ConditionEntry {
  std::string parameter;
  std::string mode = "true";
  float threshold = 0;

  template <class V>
  void Reflect(V& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

struct TransitionEntry {
  std::string from;  // a state's name, or "any"
  std::string to;
  float blend = 0.15f;  // seconds of cross-fade
  float exitTime = -1;  // normalised source time; negative: none
  std::vector<ConditionEntry> conditions;

  template <class V>
  void Reflect(V& v) {
    v("from", from);
    v("to", to);
    v("blend", blend);
    v("exitTime", exitTime);
    v("conditions", conditions);
  }
};

struct ControllerFile {
  std::vector<ParameterEntry> parameters;
  std::string defaultState;
  std::vector<StateEntry> states;
  std::vector<TransitionEntry> transitions;

  template <class V>
  void Reflect(V& v) {
    v("parameters", parameters);
    v("defaultState", defaultState);
    v("states", states);
    v("transitions", transitions);
  }
};

}  // namespace engine
