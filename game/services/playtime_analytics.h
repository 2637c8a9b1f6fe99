#pragma once
#include "engine/core/component.h"

namespace game {

// Reports the first ten minutes of play, one design event per minute. The
// counter is stored every second, so it carries over restarts.
class PlaytimeAnalytics : public engine::Component {
 public:
  static constexpr const char* PlaytimeKey = "Playtime";
  static constexpr int SecondsInMinute = 60;
  static constexpr int BenchmarkTimeInSeconds = 600;

  // Creates the counting object while the stored play time is at most ten minutes.
  static void Initialize();
  static int GetPlaytime();
  static void SavePlaytime(int seconds);

 protected:
  void OnStart() override;

 private:
  engine::Routine Count();
};

}  // namespace game
