#pragma once

namespace game {

struct ObjectTags {
  static constexpr const char* Player = "Player";
};

struct Animations {
  static constexpr const char* Idle = "Idle";
};

struct MaterialProperties {
  // Written by the dishes' emission flicker.
  static constexpr const char* Emission = "_EmissionColor";
};

struct GameResources {};

}  // namespace game
