#pragma once
#include "engine/platform/input.h"

namespace game {

// Key queries of the current host; without a host every key reads as up.
class InputHelper {
 public:
  static bool IsKeySupported(engine::Key) { return true; }
  static bool GetKey(engine::Key key);
  static bool GetKeyDown(engine::Key key);
  static bool GetKeyUp(engine::Key key);
};

}  // namespace game
